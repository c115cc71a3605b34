// A numeric field holds one line of text. A text that comes into a field as
// a whole (pasted, dropped, or given to the command line, whose options stand
// for a paste) is taken up to its first line break: a text copied from a
// spreadsheet cell or a terminal ends with one, and a single-line edit of a
// classic desktop takes such a text up to there.
//
// Line breaks are CR and LF, alone or as CR LF. U+2028, U+2029 and NEL (U+0085)
// break no line of a single-line edit; they stay in the text like any other
// character that is no number, and reading the field names them.
#pragma once

#include <string_view>

namespace rtl {

// CR or LF.
constexpr bool isLineBreak(char16_t c) { return c == u'\n' || c == u'\r'; }

// The text up to its first line break, or the whole text when it has none.
//   firstLine(u"30\r\n") -> u"30"     firstLine(u"30\n") -> u"30"
//   firstLine(u"1\n2")   -> u"1"      firstLine(u"\n5")  -> u""
//   firstLine(u"12")     -> u"12"     firstLine(u"1\u20292") -> u"1\u20292"
constexpr std::u16string_view firstLine(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) return text.substr(0, i);
    }
    return text;
}

}  // namespace rtl
