// Checked arithmetic and reading against flags of the floating-point unit
// that other code left set: they raise nothing, and reading clears them all.
#include <gtest/gtest.h>

#include <cfenv>

#include "rtl/extended.h"
#include "rtl/number_text.h"

namespace {

class FaultFlags : public ::testing::Test {
protected:
    void SetUp() override { rtl::initializeFloatingPoint(); }
    void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

TEST_F(FaultFlags, AFlagLeftOverFromElsewhereRaisesNothing) {
    for (const int flag : {FE_OVERFLOW, FE_INVALID, FE_DIVBYZERO}) {
        std::feraiseexcept(flag);
        EXPECT_NO_THROW(EXPECT_EQ(rtl::add(1, 2), 3)) << flag;
        std::feraiseexcept(flag);
        EXPECT_NO_THROW(EXPECT_EQ(rtl::toDouble(0.25L), 0.25)) << flag;
    }
}

TEST_F(FaultFlags, ReadingLeavesEveryFlagCleared) {
    for (const char16_t* text : {u"0,1", u"1e4999", u"1e-4999", u"1,2,3", u"12345678901234567890123,4"}) {
        std::feraiseexcept(FE_ALL_EXCEPT);
        rtl::Extended value;
        rtl::tryReadNumber(text, u',', value);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    }
}

}  // namespace
