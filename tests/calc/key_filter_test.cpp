#include <gtest/gtest.h>

#include "calc/field_ops.h"

namespace {

char16_t filtered(char16_t key, char16_t separator) {
    calc::numericKeyFilter(key, rtl::NumberFormat{separator});
    return key;
}

// The user's decimal separators the filter must serve: the comma, the full
// stop, and the Arabic decimal separator U+066B.
class NumericKeyFilter : public testing::TestWithParam<char16_t> {
protected:
    char16_t separator() const { return GetParam(); }
};

TEST_P(NumericKeyFilter, PassesDigitsCommaSeparatorAndBackspace) {
    for (char16_t c = u'0'; c <= u'9'; ++c) EXPECT_EQ(filtered(c, separator()), c);
    EXPECT_EQ(filtered(u',', separator()), u',');
    EXPECT_EQ(filtered(separator(), separator()), separator());
    EXPECT_EQ(filtered(8, separator()), 8);
}

// A typed full stop becomes the user's separator, so a fraction can be typed
// on every locale: 100.5 gives 100,5 or 100.5 or 100٫5.
TEST_P(NumericKeyFilter, TurnsAFullStopIntoTheSeparator) {
    EXPECT_EQ(filtered(u'.', separator()), separator());
}

TEST_P(NumericKeyFilter, DropsEverythingElse) {
    for (char16_t c :
         {u'a', u'E', u'e', u'-', u'+', u' ', char16_t(13), char16_t(27), char16_t(3), char16_t(22),
          char16_t(24), char16_t(26), char16_t(127), u'\u0663', u'\uFF15', u'\u00A0'})
        EXPECT_EQ(filtered(c, separator()), 0) << int(c);
}

INSTANTIATE_TEST_SUITE_P(Separators, NumericKeyFilter, testing::Values(u',', u'.', u'\u066B'),
                         [](const testing::TestParamInfo<char16_t>& info) {
                             switch (info.param) {
                             case u',': return std::string("Comma");
                             case u'.': return std::string("FullStop");
                             default: return std::string("ArabicSeparator");
                             }
                         });

// On a comma locale the filter works as it always has; elsewhere the Arabic
// separator is no character a field takes.
TEST(NumericKeyFilterOnACommaLocale, DropsOtherSeparators) {
    EXPECT_EQ(filtered(u'\u066B', u','), 0);
    EXPECT_EQ(filtered(u'.', u','), u',');
}

}  // namespace
