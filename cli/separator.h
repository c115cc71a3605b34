// The decimal separator that --decimal-separator gives, and the characters
// it refuses.
#pragma once

#include <optional>
#include <string>

namespace cli {

// Why a character cannot be the decimal separator, in words for the usage
// message; none where it can.
//
// Refused are the characters that reading a number could not tell from the
// rest of a number (the digits, + - E e and the blank), and those that would
// break what the program writes: the control characters (C0, DEL and C1,
// among them NEL, a line break), the format characters (Unicode category Cf:
// direction marks and overrides that turn the shown result around, the
// zero-width characters, the byte-order mark), the combining marks (Mn, Mc,
// Me: they would fuse with the digit before them), U+2028 LINE SEPARATOR and
// U+2029 PARAGRAPH SEPARATOR, the surrogates, and U+FFFD, the stand-in for a
// byte that was no character (as an invalid byte arrives on Windows).
//   u',' -> none    u'·' -> none    u'1' -> "Ziffer"    u'\u202E' -> "Formatzeichen"
std::optional<std::string> separatorRefusal(char16_t c);

// The option's bytes as the separator: exactly one character, in valid UTF-8,
// from the Basic Multilingual Plane, that separatorRefusal accepts.
//   "," -> u','   "·" -> u'·'   "\xFF" -> none (not UTF-8)   ",," -> none
std::optional<char16_t> separatorOption(const std::string& bytes);

// The usage message's words for a refused option: the bytes as they stand
// when they are one character that shows as itself, "U+XXXX (why)" for one
// that does not, each byte that is not printable ASCII as \xNN otherwise.
//   "1" -> "1 (Ziffer)"   "\u0085" -> "U+0085 (Steuerzeichen)"   "\xFF" -> "\\xFF"
std::string refusedSeparatorText(const std::string& bytes);

// An option's text for a message: as given when it is valid UTF-8 without
// control characters, otherwise each byte that is not printable ASCII as
// \xNN, so that the message stays one readable line.
//   "·" -> "·"     "\xFF" -> "\\xFF"     "a\tb" -> "a\\x09b"
std::string shownOption(const std::string& bytes);

}  // namespace cli
