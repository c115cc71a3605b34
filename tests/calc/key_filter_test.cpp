#include <gtest/gtest.h>

#include "calc/field_ops.h"

namespace {

char16_t filtered(char16_t key) {
    calc::numericKeyFilter(key, rtl::NumberFormat{u','});
    return key;
}

TEST(NumericKeyFilter, PassesDigitsCommaAndBackspace) {
    for (char16_t c = u'0'; c <= u'9'; ++c) EXPECT_EQ(filtered(c), c);
    EXPECT_EQ(filtered(u','), u',');
    EXPECT_EQ(filtered(8), 8);
}

TEST(NumericKeyFilter, TurnsAFullStopIntoAComma) { EXPECT_EQ(filtered(u'.'), u','); }

TEST(NumericKeyFilter, DropsEverythingElse) {
    for (char16_t c : {u'a', u'E', u'e', u'-', u'+', u' ', char16_t(13), char16_t(27), char16_t(3),
                       char16_t(22), char16_t(24), char16_t(26), char16_t(127), u'\u0663', u'\uFF15',
                       u'\u00A0'})
        EXPECT_EQ(filtered(c), 0) << int(c);
}

}  // namespace
