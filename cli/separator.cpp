#include "cli/separator.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "rtl/errors.h"

namespace cli {

namespace {

struct CharacterRange {
    char16_t first, last;
};

#include "cli/character_ranges.inc"

template <std::size_t N>
bool inRanges(const CharacterRange (&ranges)[N], char16_t c) {
    const auto* after = std::upper_bound(
        std::begin(ranges), std::end(ranges), c,
        [](char16_t code, const CharacterRange& range) { return code < range.first; });
    return after != std::begin(ranges) && c <= std::prev(after)->last;
}

// True when `bytes` are valid UTF-8. Decoding turns each malformed byte into
// U+FFFD, so only valid UTF-8 encodes back to the same bytes.
bool isValidUtf8(const std::string& bytes) { return rtl::toUtf8(rtl::fromUtf8(bytes)) == bytes; }

bool isControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// A refused character that shows as itself in a message: a visible ASCII
// one (the parts of a number). The others, the blank among them, are
// invisible, move the text or fuse with it.
bool showsAsItself(char16_t c) { return c > u' ' && c < 0x7F; }

std::string codePoint(char16_t c) {
    char text[8];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

}  // namespace

std::optional<std::string> separatorRefusal(char16_t c) {
    if (c >= u'0' && c <= u'9') return "Ziffer";
    if (c == u'+' || c == u'-' || c == u'E' || c == u'e') return "Teil einer Zahl";
    if (c == u' ') return "Leerzeichen";
    if (isControl(c)) return "Steuerzeichen";
    if (c == 0x2028 || c == 0x2029) return "Zeilen- oder Absatztrenner";
    if (c >= 0xD800 && c <= 0xDFFF) return "Ersatzwert (Surrogat)";
    if (c == 0xFFFD) return "Ersatzzeichen für ein ungültiges Byte";
    if (inRanges(kFormatRanges, c)) return "Formatzeichen";
    if (inRanges(kCombiningRanges, c)) return "kombinierendes Zeichen";
    return std::nullopt;
}

std::optional<char16_t> separatorOption(const std::string& bytes) {
    if (!isValidUtf8(bytes)) return std::nullopt;
    const std::u16string text = rtl::fromUtf8(bytes);
    if (text.size() != 1 || separatorRefusal(text[0])) return std::nullopt;
    return text[0];
}

std::string refusedSeparatorText(const std::string& bytes) {
    if (isValidUtf8(bytes)) {
        const std::u16string text = rtl::fromUtf8(bytes);
        if (text.size() == 1) {
            if (const std::optional<std::string> why = separatorRefusal(text[0])) {
                const std::string shown = showsAsItself(text[0]) ? bytes : codePoint(text[0]);
                return shown + " (" + *why + ')';
            }
        }
    }
    return shownOption(bytes);
}

std::string shownOption(const std::string& bytes) {
    const bool plain = isValidUtf8(bytes) && std::none_of(bytes.begin(), bytes.end(), [](char c) {
                           return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
                       });
    if (plain) return bytes;
    std::string shown;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace cli
