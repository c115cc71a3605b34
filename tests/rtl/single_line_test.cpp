// A text that comes into a field is taken up to its first line break.
#include <gtest/gtest.h>

#include "rtl/errors.h"
#include "rtl/single_line.h"

namespace {

TEST(FirstLine, EndsAtTheFirstCarriageReturnOrLineFeed) {
    const struct {
        std::u16string_view text;
        std::u16string_view line;
    } cases[] = {
        {u"30\r\n", u"30"},  // a spreadsheet cell on the clipboard
        {u"30\n", u"30"},    // a terminal's line
        {u"1\r2", u"1"},
        {u"1\n\r2", u"1"},
        {u"\n5", u""},
        {u"12", u"12"},
        {u"", u""},
        // No line breaks to a single-line edit: they stay.
        {u"1\u20282", u"1\u20282"},
        {u"1\u20292", u"1\u20292"},
        {u"1\u00852", u"1\u00852"},
        {u"1\v2\f3", u"1\v2\f3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtl::firstLine(c.text), c.line) << rtl::toUtf8(std::u16string(c.text));
}

}  // namespace
