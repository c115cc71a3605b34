// The checked arithmetic raises each fault at its operation, in the optimised
// build too: the operands below are compile-time constants on purpose, so a
// folded or reordered operation would go unnoticed.
#include "rtl/extended.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "rtl/errors.h"

namespace {

using namespace rtl;

TEST(CheckedArithmetic, FaultsRaiseTheirErrors) {
    EXPECT_THROW(divide(1, 0), EZeroDivide);
    EXPECT_THROW(divide(-5, 0), EZeroDivide);
    EXPECT_THROW(divide(0, 0), EInvalidOp);
    EXPECT_THROW(multiply(1e4000L, 1e4000L), EOverflow);
    EXPECT_THROW(add(std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::max()), EOverflow);
    EXPECT_THROW(subtract(-std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::max()),
                 EOverflow);
    EXPECT_THROW(toDouble(1e999L), EOverflow);
    EXPECT_THROW(toDouble(-1e309L), EOverflow);
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_THROW(subtract(inf, inf), EInvalidOp);
    EXPECT_THROW(multiply(0, inf), EInvalidOp);
}

TEST(CheckedArithmetic, FaultsAreMathErrors) {
    try {
        divide(1, 0);
        FAIL();
    } catch (const EMathError& error) {
        EXPECT_EQ(error.message(), u"Gleitkommadivision durch Null");
    }
}

TEST(CheckedArithmetic, QuietResults) {
    EXPECT_EQ(divide(1, 4), 0.25L);
    EXPECT_EQ(multiply(1e-4000L, 1e-4000L), 0);                    // underflow is silent
    EXPECT_EQ(toDouble(1e-400L), 0.0);                             // so is a double's
    EXPECT_TRUE(std::signbit(toDouble(-0.0L)));                    // the sign of a zero stays
    EXPECT_EQ(toDouble(1.0L / 3), 1.0 / 3);                        // inexact is silent
    EXPECT_EQ(subtract(30, 0), 30);
    EXPECT_EQ(divide(divide(30, 3), 9.80665L), 10 / 9.80665L);
}

TEST(CheckedArithmetic, TheNextOperationAfterAFaultIsClean) {
    EXPECT_THROW(divide(0, 0), EInvalidOp);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
    EXPECT_EQ(divide(3, 2), 1.5L);
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST(RoundToInt64, TiesGoToEven) {
    const struct {
        Extended value;
        std::int64_t whole;
    } cases[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {20.83L, 21}, {20.4L, 20},
                 {-0.4L, 0}, {9223372036854775807.0L, INT64_MAX}, {-9223372036854775808.0L, INT64_MIN}};
    for (const auto& c : cases) EXPECT_EQ(roundToInt64(c.value), c.whole) << static_cast<double>(c.value);
}

TEST(RoundToInt64, OutsideSixtyFourBitsIsInvalid) {
    EXPECT_THROW(roundToInt64(9223372036854775808.0L), EInvalidOp);  // 2^63
    EXPECT_THROW(roundToInt64(3.6e19L), EInvalidOp);
    EXPECT_THROW(roundToInt64(-9223372036854775809.0L), EInvalidOp);
    EXPECT_THROW(roundToInt64(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
}

TEST(FloatingPoint, TrapsStayMasked) {
    // Other code in the process computes with the default environment: an
    // unchecked division by zero must not trap.
    initializeFloatingPoint();
    volatile double zero = 0;
    volatile double quotient = 1 / zero;
    EXPECT_TRUE(std::isinf(quotient));
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
