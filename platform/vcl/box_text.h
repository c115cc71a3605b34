// The error box's text for an error message, and the rules of a box's
// lines, as every backend shows them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/errors.h"

namespace vcl {

// A full stop is added when the message is not empty and its last character
// has a code above '.' (0x2E); the rule itself is rtl::errorBoxText, which
// the command line shares.
//   errorBoxText(u"Gleitkommadivision durch Null") -> u"Gleitkommadivision durch Null."
//   errorBoxText(u"Fertig.") -> u"Fertig."     errorBoxText(u"") -> u""
//
// In the box only (the command line prints the message as it stands), two
// things more.
//
// The user's text that the message quotes (`quoted`, from
// rtl::Exception::quotedText) stands as it is when it holds no character
// that sets a direction of its own: no letter of a right-to-left script
// (Hebrew, Arabic, ...) and no direction mark, embedding, override or
// isolate. So "1,2,3" is quoted as "'1,2,3' ist kein gültiger
// Gleitkommawert.", without invisible characters that assistive tools would
// read and that a font without them shows as boxes. Otherwise it is
// isolated: wrapped in U+2068 FIRST STRONG
// ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE, so that whatever it holds
// (right-to-left letters, a pasted U+202E RIGHT-TO-LEFT OVERRIDE) is laid out
// by itself and cannot turn the box's own words around; a U+200E
// LEFT-TO-RIGHT MARK before it keeps the sentence reading from the left (a
// box's label takes a paragraph's direction from its first letter, isolated
// or not). With LRM, FSI and PDI written as ^, < and >:
//   errorBoxText(u"'\u202E1' ist kein gültiger Gleitkommawert", {{1, 2}})
//     -> u"'^<\u202E1>' ist kein gültiger Gleitkommawert."
// An isolate cannot reach past a paragraph separator (U+2029, U+001C..U+001E,
// NEL, CR, LF), so each paragraph of the user's text is isolated by itself,
// the separators left between; and the user's own isolate marks are
// balanced inside, so that none of them can end the isolate early:
//   u"ab\u2029cd"      -> u"^<ab>\u2029^<cd>"
//   u"x\u2069y"        -> u"^<<x\u2069y>"    (the pop mark gets its opening mark)
//   u"\u2067x"         -> u"^<\u2067x>>"     (the opening mark gets its pop mark)
//
// A message can carry a whole pasted field text, and one longer than 1000
// characters or 20 lines would make the box far taller than any screen, with
// its button out of sight, and take long to lay out. Its middle then gives
// way to "…", keeping the first and last 400 characters (10 lines at most
// each), so that the start of the text and the end of the message show. A
// quoted text cut so is isolated on either side of the "…".
std::u16string errorBoxText(std::u16string_view message,
                            std::optional<rtl::TextRange> quoted = std::nullopt);

// A character that sets a direction of its own: a letter of a script
// written from right to left (the blocks of Hebrew, Arabic, Syriac, Thaana,
// N'Ko and their neighbours, their presentation forms, and the right-to-left
// scripts beyond the Basic Multilingual Plane, whose surrogates are enough to
// tell), or one of the marks, embeddings, overrides and isolates that set a
// direction outright. A text of none of them reads left to right as it
// stands (a box quotes it as it is; a long text's view lays it out a window
// at a time).
bool setsDirection(char16_t c);

// A line break that a box shows. A box lays its text out as plain text,
// where LF, CR, CR LF (one break), U+2028 LINE SEPARATOR and U+2029
// PARAGRAPH SEPARATOR each start a new line; the other paragraph separators
// of the bidirectional algorithm (U+001C..U+001E, NEL) do not. This counts
// the lines of a box only: what ends the text of a field (and of a paste or
// a command-line option) is rtl::isLineBreak, CR and LF (rtl/single_line.h).
//
// The length of the break that starts at text[i]: 2 for CR LF, 1 for the
// others, 0 where no break starts.
std::size_t shownLineBreakAt(std::u16string_view text, std::size_t i);

// The widest line a box gives its text on a screen of that width: half the
// screen, at most 500 pixels, as wide as Qt's message box grows before it
// wraps its text between words.
int boxLineWidth(int screenWidth);

// The message of any error as the error box shows it (before errorBoxText):
// the program's own errors their message; running out of memory, and any
// error of the language's library, a German text of the program's own,
// never the name of an internal error.
std::u16string messageOf(const std::exception& error);

}  // namespace vcl
