// The big whole numbers behind exact reading and writing: powers, shifts,
// the bits a rounding looks at, and the short quotient, whose first guess
// from the top bits must be corrected by a few subtractions.
#include "rtl/big_uint.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using rtl::BigUint;

BigUint powerOfTen(int exponent) {
    BigUint x(1);
    x.multiplyByPowerOfFive(exponent);
    x.shiftLeft(exponent);
    return x;
}

TEST(BigUint, PowersShiftsAndBits) {
    const BigUint ten30 = powerOfTen(30);
    EXPECT_EQ(ten30.bitLength(), 100);                    // 2^99 < 10^30 < 2^100
    EXPECT_EQ(ten30.bitsAt(30), 8985370930000934825ULL);  // 5^30 mod 2^64
    EXPECT_EQ(ten30.bitsAt(94), 50u);                     // 5^30 >> 64
    EXPECT_TRUE(ten30.anyBitBelow(31));
    EXPECT_FALSE(ten30.anyBitBelow(30));  // 2^30 divides 10^30
    EXPECT_EQ(BigUint(0).bitLength(), 0);
    EXPECT_EQ(BigUint(255).bitLength(), 8);

    BigUint x(1);
    x.shiftLeft(200);
    EXPECT_EQ(x.bitLength(), 201);
    EXPECT_EQ(x.bitsAt(190), 1ULL << 10);
    EXPECT_EQ(x.bitsAt(201), 0u);
    x.subtract(BigUint(1));  // a borrow through every limb
    EXPECT_EQ(x.bitLength(), 200);
    EXPECT_EQ(x.bitsAt(136), ~0ULL);
    EXPECT_EQ(BigUint::compare(x, powerOfTen(60)), 1);  // 2^200 - 1 > 10^60
    EXPECT_EQ(BigUint::compare(powerOfTen(60), powerOfTen(60)), 0);
}

// numerator = divisor × quotient + remainder, remainder < divisor.
void expectQuotient(const BigUint& numerator, const BigUint& divisor, std::uint64_t quotient) {
    BigUint remainder;
    EXPECT_EQ(BigUint::shortQuotient(numerator, divisor, remainder), quotient);
    EXPECT_EQ(BigUint::compare(remainder, divisor), -1);
    BigUint product = divisor;
    product.multiplyBySmall(quotient);
    BigUint rest = numerator;
    rest.subtract(product);
    EXPECT_EQ(BigUint::compare(rest, remainder), 0);
}

TEST(BigUint, ShortQuotient) {
    expectQuotient(powerOfTen(30), powerOfTen(12), 1000000000000000000ULL);
    expectQuotient(BigUint(~0ULL), BigUint(7), ~0ULL / 7);
    // Divisors whose top 64 bits are all ones or a lone top bit put the
    // first guess furthest from the quotient; remainders of 0, a little,
    // and the divisor less one.
    std::mt19937_64 random(42);
    for (int n = 0; n < 3000; ++n) {
        BigUint divisor(n % 2 == 0 ? ~0ULL : 1ULL << 63);
        const int limbs = static_cast<int>(random() % 6);
        for (int i = 0; i < limbs; ++i) {
            divisor.shiftLeft(64);
            divisor.addSmall(n % 3 == 0 ? ~0ULL : random());
        }
        const std::uint64_t quotient =
            (random() >> (random() % 64)) & ~1ULL;  // leaves room for + 1
        BigUint numerator = divisor;
        switch (n % 3) {
        case 0: numerator.multiplyBySmall(quotient); break;
        case 1:
            numerator.multiplyBySmall(quotient);
            numerator.addSmall(1 + random() % 1000);
            break;
        default:  // divisor × (quotient + 1) - 1
            numerator.multiplyBySmall(quotient + 1);
            numerator.subtract(BigUint(1));
            break;
        }
        SCOPED_TRACE(n);
        expectQuotient(numerator, divisor, quotient);
    }
}

}  // namespace
