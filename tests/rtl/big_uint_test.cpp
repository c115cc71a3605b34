// The big whole numbers behind exact reading and writing: powers, shifts,
// the bits a rounding looks at, and the short quotient, whose first guess
// from the top bits must be corrected by a few subtractions; and the fixed
// capacity, which holds numbers up to its last bit and stops the program
// rather than write beyond it.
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

// this × 5^exponent, one factor of 5 at a time: the reference for the
// table of large powers and the passes of 5^55 and 5^27.
BigUint timesFiveOneByOne(BigUint x, long long exponent) {
    for (long long i = 0; i < exponent; ++i) x.multiplyBySmall(5);
    return x;
}

TEST(BigUint, PowersOfFiveAgreeWithOneFactorAtATime) {
    BigUint severalLimbs(~0ULL);
    severalLimbs.shiftLeft(130);
    severalLimbs.addSmall(12345);
    // Around the one-limb and two-limb factors (27, 55), the table's steps
    // (64 ... 512), its end, and the largest powers reading and writing use.
    for (const long long exponent :
         {0LL,   1LL,   27LL,  28LL,  54LL,  55LL,  56LL,  63LL,   64LL,   65LL,  119LL,
          128LL, 300LL, 511LL, 512LL, 513LL, 575LL, 576LL, 1100LL, 4951LL, 9886LL}) {
        for (const BigUint& start : {BigUint(1), BigUint(~0ULL), severalLimbs}) {
            // log2(5) < 2.322: what does not surely fit is left out.
            if (start.bitLength() + exponent * 2322 / 1000 + 1 > BigUint::kCapacityBits) continue;
            SCOPED_TRACE(exponent);
            BigUint fast = start;
            fast.multiplyByPowerOfFive(exponent);
            EXPECT_EQ(BigUint::compare(fast, timesFiveOneByOne(start, exponent)), 0);
        }
    }
    BigUint zero;
    zero.multiplyByPowerOfFive(600);
    EXPECT_TRUE(zero.isZero());
}

TEST(BigUint, MultiplyAddCarriesIntoANewLimb) {
    BigUint x(~0ULL);
    x.multiplyAdd(~0ULL, ~0ULL);  // (2^64 - 1)^2 + 2^64 - 1 = 2^128 - 2^64
    EXPECT_EQ(x.bitLength(), 128);
    EXPECT_EQ(x.bitsAt(0), 0u);
    EXPECT_EQ(x.bitsAt(64), ~0ULL);
    BigUint y(7);
    y.multiplyAdd(10, 3);
    EXPECT_EQ(BigUint::compare(y, BigUint(73)), 0);
    y.multiplyAdd(0, 0);
    EXPECT_TRUE(y.isZero());
}

TEST(BigUint, CompareDoubledAndWhetherAQuotientFits) {
    const BigUint ten30 = powerOfTen(30);
    BigUint twice = ten30;
    twice.shiftLeft(1);
    BigUint twicePlusOne = twice;
    twicePlusOne.addSmall(1);
    BigUint twiceLessOne = twice;
    twiceLessOne.subtract(BigUint(1));
    const struct {
        const BigUint& a;
        const BigUint& b;
        int order;  // of 2a and b
    } doubled[] = {{ten30, twice, 0},
                   {ten30, twicePlusOne, -1},
                   {ten30, twiceLessOne, 1},
                   {BigUint(0), BigUint(0), 0},
                   {BigUint(0), BigUint(1), -1},
                   {BigUint(1ULL << 63), BigUint(0), 1}};
    for (const auto& c : doubled) EXPECT_EQ(BigUint::compareDoubled(c.a, c.b), c.order);
    // 2^63 doubled carries into a limb the other has not.
    BigUint twoTo64(1);
    twoTo64.shiftLeft(64);
    EXPECT_EQ(BigUint::compareDoubled(BigUint(1ULL << 63), twoTo64), 0);
    EXPECT_EQ(BigUint::compareDoubled(BigUint(~0ULL), twoTo64), 1);

    // numerator < divisor × 2^64
    BigUint edge = ten30;  // 10^30 × 2^64: the quotient would be 2^64 exactly
    edge.shiftLeft(64);
    BigUint below = edge;
    below.subtract(BigUint(1));
    EXPECT_FALSE(BigUint::quotientFits64(edge, ten30));
    EXPECT_TRUE(BigUint::quotientFits64(below, ten30));
    EXPECT_TRUE(BigUint::quotientFits64(BigUint(~0ULL), BigUint(1)));
    EXPECT_FALSE(BigUint::quotientFits64(twoTo64, BigUint(1)));
    EXPECT_TRUE(BigUint::quotientFits64(BigUint(0), BigUint(1)));
}

// 2^kCapacityBits - 1: every limb of the capacity all ones.
BigUint full() {
    BigUint x(1);
    x.shiftLeft(BigUint::kCapacityBits - 1);
    x.subtract(BigUint(1));
    x.shiftLeft(1);
    x.addSmall(1);
    return x;
}

TEST(BigUint, HoldsNumbersUpToItsCapacity) {
    const BigUint all = full();
    EXPECT_EQ(all.bitLength(), BigUint::kCapacityBits);
    EXPECT_EQ(all.bitsAt(BigUint::kCapacityBits - 64), ~0ULL);
    EXPECT_EQ(all.bitsAt(BigUint::kCapacityBits - 32), 0xFFFFFFFFULL);  // nothing beyond
    BigUint copy(5);
    copy = all;  // a copy takes every limb in use
    EXPECT_EQ(BigUint::compare(copy, all), 0);
    copy.subtract(all);
    EXPECT_TRUE(copy.isZero());

    // The largest operands reading forms: 5^9886, and the numerator 63 bits
    // above it that a whole number of 4933 digits is shifted to.
    BigUint divisor(1);
    divisor.multiplyByPowerOfFive(9886);
    EXPECT_EQ(divisor.bitLength(), 22955);  // floor(9886 log2 5) + 1
    BigUint numerator(1);
    numerator.shiftLeft(4932);
    numerator.multiplyByPowerOfFive(4932);  // 10^4932, shifted:
    numerator.shiftLeft(63 + divisor.bitLength() - numerator.bitLength());
    EXPECT_EQ(numerator.bitLength(), 63 + 22955);
    EXPECT_LE(numerator.bitLength(), BigUint::kCapacityBits);
    // At the edge: the product of 342 and 19 limbs, formed with one limb
    // more than the capacity, fits in 360; so does 5^9922, to its last bit.
    BigUint shifted(1);
    shifted.shiftLeft(64 * 341);
    shifted.multiplyByPowerOfFive(512);  // 5^512 has 1189 bits
    EXPECT_EQ(shifted.bitLength(), 64 * 341 + 1189);
    BigUint largestPower(1);
    largestPower.multiplyByPowerOfFive(9922);
    EXPECT_EQ(largestPower.bitLength(), 23039);

    BigUint remainder;
    const std::uint64_t quotient = BigUint::shortQuotient(numerator, divisor, remainder);
    EXPECT_EQ(quotient, 10364023020557986188ULL);  // (10^4932 << 4242) / 5^9886, by Python
    EXPECT_EQ(BigUint::compare(remainder, divisor), -1);
}

TEST(BigUintDeathTest, StopsRatherThanWriteBeyondItsCapacity) {
#if !GTEST_HAS_DEATH_TEST
    GTEST_SKIP() << "no death tests here (WebAssembly has no fork)";
#endif
    EXPECT_DEATH_IF_SUPPORTED(
        {
            BigUint x(1);
            x.shiftLeft(BigUint::kCapacityBits);
        },
        "");
    EXPECT_DEATH_IF_SUPPORTED(
        {
            BigUint x = full();
            x.addSmall(1);
        },
        "");
    EXPECT_DEATH_IF_SUPPORTED(
        {
            BigUint x = full();
            x.multiplyBySmall(3);
        },
        "");
    EXPECT_DEATH_IF_SUPPORTED(
        {
            BigUint x(1);
            x.multiplyByPowerOfFive(9923);  // 23041 bits
        },
        "");
    EXPECT_DEATH_IF_SUPPORTED(
        {
            BigUint x(1);
            x.shiftLeft(BigUint::kCapacityBits - 1189 + 1);
            x.multiplyByPowerOfFive(512);  // one bit beyond
        },
        "");
}

}  // namespace
