// The calculators' constants are the extended values nearest 9.80665 and
// 3.6: what reading their texts gives and, on x86-64, the hardware's own
// long double literals.
#include <gtest/gtest.h>

#include <cstring>

#include "calc/launch.h"
#include "calc/speed.h"
#include "rtl/number_text.h"

namespace {

#if defined(__x86_64__)
bool sameAsLongDouble(rtl::Extended x, long double literal) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &literal, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&literal) + 8, 2);
    return x.significand() == significand && x.signAndExponent() == signAndExponent;
}
#endif

TEST(Constants, AreTheNearestExtendedValues) {
    const rtl::NumberFormat comma{u','};
    EXPECT_TRUE(rtl::sameBits(calc::kStandardGravity, rtl::readNumber(u"9,80665", comma)));
    EXPECT_TRUE(rtl::sameBits(calc::kKmhPerMs, rtl::readNumber(u"3,6", comma)));
#if defined(__x86_64__)
    EXPECT_TRUE(sameAsLongDouble(calc::kStandardGravity, 9.80665L));
    EXPECT_TRUE(sameAsLongDouble(calc::kKmhPerMs, 3.6L));
    EXPECT_TRUE(sameAsLongDouble(3600, 3600.0L));
#endif
}

}  // namespace
