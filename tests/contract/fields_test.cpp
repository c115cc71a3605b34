// A field's text, its emptiness and its first line; the key filter, which
// sees every typed character, control characters included.
#include <string>
#include <vector>

#include "contract_test.h"

namespace contract {
namespace {

class Fields : public ContractTest {};

// A text set is read back as it was set, whatever it holds, up to a line break.
TEST_F(Fields, ATextIsReadBackAsItWasSet) {
    const std::u16string texts[] = {
        u"",
        u"0",
        u"12,5",
        u" ",  // blanks are text: not empty
        u"Größe ÄÖÜ ß",
        u"\u0661\u066b\u0662",        // Arabic digits and separator
        u"\U0001F3A2 \U0001D7D9",     // outside the Basic Multilingual Plane
        u"\u202e1\u2066",             // direction marks as they stand
        u"a\u2028b\u2029c",           // no line break of a field
        u"<b>%s</b>",                 // neither markup nor format
        std::u16string(20000, u'7'),  // a long text
    };
    for (const std::u16string& text : texts) {
        vcl::SetText(*form().lengthEdit, text);
        EXPECT_EQ(utf8(vcl::Text(*form().lengthEdit)), utf8(text));
        EXPECT_EQ(vcl::TextLength(*form().lengthEdit), text.size()) << utf8(text.substr(0, 40));
    }
}

TEST_F(Fields, AFieldHoldsTheFirstLineOfWhatComesIn) {
    struct Case {
        std::u16string in, held;
    };
    const Case cases[] = {
        {u"12\r\n3", u"12"}, {u"5\n6", u"5"}, {u"7\r8", u"7"}, {u"\r\n9", u""}, {u"4\n", u"4"},
    };
    for (const Case& c : cases) {
        vcl::SetText(*form().lengthEdit, c.in);
        EXPECT_EQ(utf8(vcl::Text(*form().lengthEdit)), utf8(c.held)) << utf8(c.in);
        EXPECT_EQ(vcl::TextLength(*form().lengthEdit), c.held.size());
    }
    clickTab(form(), 1);
    focus(form(), "PlainEdit");  // no key filter on this one
    for (const Case& c : cases) {
        vcl::SetText(*form().plainEdit, u"");
        if (!paste(form(), c.in)) GTEST_SKIP() << "no clipboard on this platform";
        EXPECT_EQ(utf8(vcl::Text(*form().plainEdit)), utf8(c.held)) << "pasted " << utf8(c.in);
    }
}

TEST_F(Fields, APasteGoesInAtTheCursor) {
    clickTab(form(), 1);
    focus(form(), "PlainEdit");
    typeKeys(form(), u"15");
    if (!paste(form(), u"0\r\n3")) GTEST_SKIP() << "no clipboard on this platform";
    typeKeys(form(), u"9");
    EXPECT_EQ(utf8(vcl::Text(*form().plainEdit)), "1509");
}

TEST_F(Fields, TheKeyFilterSeesEveryTypedCharacter) {
    focus(form(), "LengthEdit");
    // Digits, letters, blanks, a sign, Backspace, Ctrl+A, Ctrl+C, Ctrl+V,
    // Ctrl+X, Ctrl+Z, Return, Escape, and a letter of another script.
    const std::u16string typed = u"1a -\b\x01\x03\x16\x18\x1a\r\x1b\u00e4.";
    form().keyRule = [](char16_t& key) { key = 0; };  // everything dropped
    const auto boxes = closingBoxes([&] { typeKeys(form(), typed); });
    EXPECT_EQ(std::u16string(form().keysSeen.begin(), form().keysSeen.end()), typed)
        << utf8(std::u16string(form().keysSeen.begin(), form().keysSeen.end()));
    EXPECT_EQ(utf8(vcl::Text(*form().lengthEdit)), "") << "a dropped key types nothing";
    EXPECT_TRUE(boxes.empty()) << "Return and Escape in a field open nothing";
    EXPECT_TRUE(form().clickSenders.empty()) << "Return in a field presses no button";
    // Every key came from the field it was typed in, the same sender each time.
    ASSERT_FALSE(form().keySenders.empty());
    for (TObject* sender : form().keySenders) EXPECT_EQ(sender, form().keySenders.front());
}

TEST_F(Fields, WhatTheKeyFilterLeavesIsWhatIsTyped) {
    // As the numeric fields do: a full stop becomes a comma, digits, the
    // comma and Backspace pass, the rest is dropped.
    form().keyRule = [](char16_t& key) {
        if (key == u'.') key = u',';
        const bool passes = (key >= u'0' && key <= u'9') || key == u',' || key == u'\b';
        if (!passes) key = 0;
    };
    vcl::SetText(*form().speedEdit, u"");
    focus(form(), "SpeedEdit");
    struct Case {
        std::u16string typed, held;
    };
    const Case cases[] = {
        {u"1.5", u"1,5"},         {u"1a2 x-3", u"123"},   {u"12\b3", u"13"},
        {u"9\x16\x01\x18", u"9"}, {u"4\x1a\r\x1b", u"4"}, {u"\u0663.", u","},
    };
    for (const Case& c : cases) {
        vcl::SetText(*form().speedEdit, u"");
        typeKeys(form(), c.typed);
        EXPECT_EQ(utf8(vcl::Text(*form().speedEdit)), utf8(c.held)) << "typed " << utf8(c.typed);
    }
    // A key the filter changes to another character types that one.
    form().keyRule = [](char16_t& key) { key = key == u'a' ? u'b' : key; };
    vcl::SetText(*form().speedEdit, u"");
    typeKeys(form(), u"a1a");
    EXPECT_EQ(utf8(vcl::Text(*form().speedEdit)), "b1b");
}

TEST_F(Fields, AFieldWithoutKeyFilterTakesWhatIsTyped) {
    clickTab(form(), 1);
    focus(form(), "PlainEdit");
    typeKeys(form(), u"ab 1,5\b");
    EXPECT_EQ(utf8(vcl::Text(*form().plainEdit)), "ab 1,");
    EXPECT_TRUE(form().keysSeen.empty());
}

}  // namespace
}  // namespace contract
