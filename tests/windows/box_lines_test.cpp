// How the Windows box breaks its text into lines, measured here with a font
// of fixed advances: 7 pixels a character, combining marks none.
#include "box_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/box_text.h"

namespace vcl {
namespace {

// A low surrogate adds nothing, so a pair such as U+1F3A2 is as wide as one character: its high
// half brings the 7 pixels, its low half none.
int fixedWidth(std::u16string_view text) {
    int width = 0;
    for (const char16_t c : text)
        width += (c >= 0x0300 && c <= 0x036F) || (c >= 0xDC00 && c <= 0xDFFF) ? 0 : 7;
    return width;
}

// The ranges index the text itself, so the result shows exactly what each line covers: blanks at
// its end are in it, the characters of a line break are not.
std::vector<std::u16string> linesOf(const std::u16string& text, int widest) {
    std::vector<std::u16string> lines;
    for (const BoxLine& line : boxLines(text, fixedWidth, widest))
        lines.push_back(text.substr(line.start, line.end - line.start));
    return lines;
}

TEST(BoxLines, BreaksBetweenWordsAndInsideWordsTooWide) {
    const std::u16string digits(998, u'9');
    std::vector<std::u16string> pieces;
    // At 500 pixels a line holds 71 characters (497 pixels; 72 would take 504). The 999 characters
    // thus make 14 full pieces and a last one of five, "9999x", which starts at 994.
    for (std::size_t at = 0; at < 999; at += 71) pieces.push_back((digits + u"x").substr(at, 71));
    const struct {
        const char* name;
        std::u16string text;
        // In pixels: 56 is room for eight characters, 35 for five. "kurz und " measures 63 with
        // its last blank and still fits 56, as only "kurz und" counts.
        int widest;
        std::vector<std::u16string> lines;
    } cases[] = {
        {"a short text is one line", u"kurz", 500, {u"kurz"}},
        {"between words, the blank with the line before",
         u"kurz und gut",
         56,
         {u"kurz und ", u"gut"}},
        {"blanks at a line's end take no room", u"abc   def", 21, {u"abc   ", u"def"}},
        {"a word too wide in pieces that fit", digits + u"x", 500, pieces},
        {"a word too wide after a short one starts a line of its own",
         u"ab cdefghij",
         35,
         {u"ab ", u"cdefg", u"hij"}},
        {"the last piece and the next word share a line", u"abcdefg hi", 35, {u"abcde", u"fg hi"}},
        {"a combining mark stays with its character",
         u"abcde\u0301fg",
         35,
         {u"abcde\u0301", u"fg"}},
        {"a surrogate pair is never split", u"abcd\U0001F3A2fg", 35, {u"abcd\U0001F3A2", u"fg"}},
        {"each line break starts a line",
         u"a\r\nb\nc\rd\u2028e\u2029f",
         500,
         {u"a", u"b", u"c", u"d", u"e", u"f"}},
        {"an empty line stays", u"a\n\nb", 500, {u"a", u"", u"b"}},
        {"the empty text is one empty line", u"", 500, {u""}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(linesOf(test.text, test.widest), test.lines) << test.name;
}

TEST(BoxLines, LineWidthIsHalfTheScreenAtMost500) {
    // Half would be 512, so the limit applies.
    EXPECT_EQ(boxLineWidth(1024), 500);
    EXPECT_EQ(boxLineWidth(800), 400);
    // Half of 1 is 0 in whole pixels, yet the width must not fall below 1.
    EXPECT_EQ(boxLineWidth(1), 1);
}

}  // namespace
}  // namespace vcl
