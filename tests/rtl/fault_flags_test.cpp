// Checked arithmetic and reading against flags of the floating-point unit
// that other code left set: they raise nothing, and reading clears them all.
#include <gtest/gtest.h>

#include <cfenv>

#include "rtl/errors.h"
#include "rtl/extended.h"
#include "rtl/number_text.h"

namespace {

class FaultFlags : public ::testing::Test {
protected:
    void SetUp() override { rtl::initializeFloatingPoint(); }
    void TearDown() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

// Unchecked extended operations raise the x87 flags, as other code might.
void leaveFlagsBehind() {
    volatile long double zero = 0;
    volatile long double one = 1;
    volatile long double huge = 1e4000L;
    volatile long double result = zero / zero;  // invalid
    result = one / zero;                        // division by zero
    result = huge * huge;                       // overflow
    (void)result;
    std::feraiseexcept(FE_ALL_EXCEPT);  // and every flag of SSE
}

TEST_F(FaultFlags, AFlagLeftOverFromElsewhereRaisesNothing) {
    leaveFlagsBehind();
    EXPECT_NO_THROW(EXPECT_EQ(rtl::add(1, 2), 3));
    leaveFlagsBehind();
    EXPECT_NO_THROW(EXPECT_EQ(rtl::toDouble(0.25L), 0.25));
    leaveFlagsBehind();
    EXPECT_NO_THROW(EXPECT_EQ(rtl::roundToInt64(2.5L), 2));
    // A fault of the operation itself is still seen after such flags.
    leaveFlagsBehind();
    EXPECT_THROW(rtl::divide(1, 0), rtl::EZeroDivide);
}

TEST_F(FaultFlags, ReadingLeavesEveryFlagCleared) {
    for (const char16_t* text : {u"0,1", u"1e4999", u"1e-4999", u"1,2,3", u"12345678901234567890123,4"}) {
        leaveFlagsBehind();
        rtl::Extended value;
        rtl::tryReadNumber(text, rtl::NumberFormat{u','}, value);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
    }
}

}  // namespace
