/*
 * Does exact arithmetic on limb arrays, least significant limb first, with 128-bit intermediates
 * carrying from one limb to the next. A number is usually built by multiplyAdd, scaled by
 * multiplyByPowerOfFive and shiftLeft, then compared or divided by shortQuotient. Operations that
 * can grow a number call checkCapacity before they write past its current limbs. The size is kept
 * so that the top limb is not zero, and bitLength and the comparisons rely on that. Powers of five
 * come from two tables built while compiling.
 */
#include "big_uint.h"

#include <cstdlib>
#include <cstring>

namespace rtl {

namespace {

// A limb product plus a one-limb carry fits: (2^64 - 1)^2 + (2^64 - 1) is below 2^128.
__extension__ typedef unsigned __int128 Uint128;

// 5^27 is the largest power of five below 2^64 that multiplyByPowerOfFive
// uses one limb for; 5^55 the largest below 2^128, two limbs.
constexpr int kOneLimbPowerOfFive = 27;
constexpr int kTwoLimbPowerOfFive = 55;

constexpr Uint128 powerOfFive(int exponent) {  // exponent in 0..55
    Uint128 power = 1;
    for (int i = 0; i < exponent; ++i) power *= 5;
    return power;
}

// A product that wrapped would not divide back to 5^54, so raising the limit to 56 fails here.
static_assert(powerOfFive(kTwoLimbPowerOfFive) / 5 == powerOfFive(kTwoLimbPowerOfFive - 1),
              "5^55 fits 128 bits");

// 5^0 .. 5^55 as two limbs each; the high one is 0 up to 5^27.
struct SmallPowersOfFive {
    std::uint64_t low[kTwoLimbPowerOfFive + 1];
    std::uint64_t high[kTwoLimbPowerOfFive + 1];
    constexpr SmallPowersOfFive() : low(), high() {
        for (int i = 0; i <= kTwoLimbPowerOfFive; ++i) {
            low[i] = static_cast<std::uint64_t>(powerOfFive(i));
            high[i] = static_cast<std::uint64_t>(powerOfFive(i) >> 64);
        }
    }
};
constexpr SmallPowersOfFive kSmallPowersOfFive;
// multiplyByPowerOfFive passes only the low limb for steps up to 27, so a non-zero high limb there
// would be lost silently.
static_assert(kSmallPowersOfFive.high[kOneLimbPowerOfFive] == 0 &&
                  kSmallPowersOfFive.high[kOneLimbPowerOfFive + 1] != 0,
              "5^27 is the last of one limb");

// 5^64, 5^128, ... 5^512, computed while compiling: a number of one limb
// (a short mantissa, or the 1 a power of five starts from) multiplied by 5^k
// for k of 64 or more starts with one of them, in one pass, instead of a
// pass per 5^55.
constexpr int kTableStep = 64;
constexpr int kTableEntries = 8;
constexpr int kTableLimbs = 20;  // 5^512 < 2^1189 has 19
// Entry e holds 5^(64 e), so exponent / 64 is the index; entry 0 stays empty because the table is
// consulted only from 5^64 on.
struct LargePowersOfFive {
    std::uint64_t limbs[kTableEntries + 1][kTableLimbs];
    int size[kTableEntries + 1];
    constexpr LargePowersOfFive() : limbs(), size() {
        // Not reset between entries: each one continues from the last, so 5^64 grows into 5^128.
        std::uint64_t power[kTableLimbs] = {1};
        int used = 1;
        for (int entry = 1; entry <= kTableEntries; ++entry) {
            for (int step = 0; step < kTableStep / 16; ++step) {  // × 5^16 four times
                std::uint64_t carry = 0;
                for (int i = 0; i < used; ++i) {
                    const Uint128 product =
                        static_cast<Uint128>(power[i]) * kSmallPowersOfFive.low[16] + carry;
                    power[i] = static_cast<std::uint64_t>(product);
                    carry = static_cast<std::uint64_t>(product >> 64);
                }
                if (carry != 0) power[used++] = carry;
            }
            for (int i = 0; i < used; ++i) limbs[entry][i] = power[i];
            size[entry] = used;
        }
    }
};
constexpr LargePowersOfFive kLargePowersOfFive;
// Their top limbs, from 5^64 >> 128 and 5^512 >> 1152 computed elsewhere.
static_assert(kLargePowersOfFive.size[1] == 3 && kLargePowersOfFive.limbs[1][2] == 1593091ULL,
              "5^64");
static_assert(kLargePowersOfFive.size[kTableEntries] == 19 &&
                  kLargePowersOfFive.limbs[kTableEntries][18] == 121923442132ULL,
              "5^512");

}  // namespace

// Takes a long long so that a size computed from a huge shift is tested before it is narrowed to
// int.
void BigUint::checkCapacity(long long limbs) {
    if (limbs > kCapacityLimbs) std::abort();
}

BigUint::BigUint(const BigUint& other) : size_(other.size_) {
    std::memcpy(limbs_, other.limbs_, static_cast<std::size_t>(size_) * sizeof limbs_[0]);
}

// The self-test keeps memcpy from getting overlapping ranges; shortQuotient may then be given the
// numerator itself as its remainder.
BigUint& BigUint::operator=(const BigUint& other) {
    if (this != &other) {
        size_ = other.size_;
        std::memcpy(limbs_, other.limbs_, static_cast<std::size_t>(size_) * sizeof limbs_[0]);
    }
    return *this;
}

// Needed wherever a result can lose its top limbs: bitLength would pass 0 to __builtin_clzll,
// which is undefined, and compare would trust a wrong size.
void BigUint::trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
}

long long BigUint::bitLength() const {
    if (size_ == 0) return 0;
    return static_cast<long long>(size_) * 64 - __builtin_clzll(limbs_[size_ - 1]);
}

// The position must not be negative. For position 70 the result is limb 1 shifted right by 6,
// joined with the low 6 bits of limb 2 at the top.
std::uint64_t BigUint::bitsAt(long long position) const {
    const long long limb = position / 64;
    const int offset = static_cast<int>(position % 64);
    const auto at = [&](long long i) -> std::uint64_t {
        return i >= 0 && i < size_ ? limbs_[i] : 0;
    };
    // Without this case the other limb would be shifted by 64, which is undefined.
    if (offset == 0) return at(limb);
    return (at(limb) >> offset) | (at(limb + 1) << (64 - offset));
}

// For position 70 this tests all of limb 0 and then the low 6 bits of limb 1. The whole limbs are
// capped at the size, so the undefined limbs beyond it are not read.
bool BigUint::anyBitBelow(long long position) const {
    const long long whole = position / 64 < size_ ? position / 64 : size_;
    for (long long i = 0; i < whole; ++i) {
        if (limbs_[i] != 0) return true;
    }
    const int offset = static_cast<int>(position % 64);
    if (offset == 0 || whole >= size_) return false;
    return (limbs_[whole] & ((1ULL << offset) - 1)) != 0;
}

void BigUint::multiplyAdd(std::uint64_t factor, std::uint64_t addend) {
    // The addend enters as the first carry. For zero the loop does not run and the addend itself
    // becomes the only limb.
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
        const Uint128 product = static_cast<Uint128>(limbs_[i]) * factor + carry;
        limbs_[i] = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) {
        checkCapacity(size_ + 1);
        limbs_[size_++] = carry;
    }
    trim();  // a factor of 0
}

void BigUint::multiplyBySmall(std::uint64_t factor) { multiplyAdd(factor, 0); }

void BigUint::addSmall(std::uint64_t addend) {
    for (int i = 0; i < size_ && addend != 0; ++i) {
        limbs_[i] += addend;
        // An unsigned sum wrapped exactly when it is below what was added: 2^64 - 1 plus 2 leaves
        // 1, so 1 is carried on.
        addend = limbs_[i] < addend ? 1 : 0;
    }
    if (addend != 0) {
        checkCapacity(size_ + 1);
        limbs_[size_++] = addend;
    }
}

// Needs exactly one non-zero limb in use. The product is then at least the factor, so its top limb
// is not zero and no trim is needed.
void BigUint::multiplyOneLimbBy(const std::uint64_t* factor, int factorSize) {
    // In place: the one limb is read before it is overwritten.
    const std::uint64_t x = limbs_[0];
    checkCapacity(factorSize);
    std::uint64_t carry = 0;
    for (int i = 0; i < factorSize; ++i) {
        const Uint128 product = static_cast<Uint128>(factor[i]) * x + carry;
        limbs_[i] = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    size_ = factorSize;
    if (carry != 0) {
        checkCapacity(size_ + 1);
        limbs_[size_++] = carry;
    }
}

// For 1 × 5^600 the table gives 5^512, and the remaining 88 takes two passes, 5^55 and 5^33. An
// exponent of 0 or below changes nothing.
void BigUint::multiplyByPowerOfFive(long long exponent) {
    if (size_ == 0) return;
    if (size_ == 1 && exponent >= kTableStep) {
        // A number of several limbs takes the passes below: as many
        // multiplications, each limb read and written in place.
        const int entry = static_cast<int>(
            exponent / kTableStep < kTableEntries ? exponent / kTableStep : kTableEntries);
        multiplyOneLimbBy(kLargePowersOfFive.limbs[entry], kLargePowersOfFive.size[entry]);
        exponent -= static_cast<long long>(entry) * kTableStep;
    }
    // The rest by at most 5^55 per pass, of one limb up to 5^27.
    while (exponent > 0) {
        const int step =
            static_cast<int>(exponent < kTwoLimbPowerOfFive ? exponent : kTwoLimbPowerOfFive);
        if (step <= kOneLimbPowerOfFive)
            multiplyBySmall(kSmallPowersOfFive.low[step]);
        else
            multiplyByTwoLimbs(kSmallPowersOfFive.low[step], kSmallPowersOfFive.high[step]);
        exponent -= step;
    }
}

// Schoolbook multiplication with a carry of up to two limbs. With a non-zero factor the number
// cannot shrink, so no trim follows.
void BigUint::multiplyByTwoLimbs(std::uint64_t low, std::uint64_t high) {
    Uint128 carry = 0;
    for (int i = 0; i < size_; ++i) {
        // Both sums stay below 2^128: (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1.
        const Uint128 lowPart =
            static_cast<Uint128>(limbs_[i]) * low + static_cast<std::uint64_t>(carry);
        // These three terms all have the weight of the next limb up; only the low half of lowPart
        // is final for this limb.
        carry = static_cast<Uint128>(limbs_[i]) * high + static_cast<std::uint64_t>(carry >> 64) +
                static_cast<std::uint64_t>(lowPart >> 64);
        limbs_[i] = static_cast<std::uint64_t>(lowPart);
    }
    // A carry with a non-zero upper half takes two limbs even when its lower half is 0.
    const int grown = (carry >> 64) != 0 ? 2 : carry != 0 ? 1 : 0;
    checkCapacity(size_ + grown);
    if (grown >= 1) limbs_[size_] = static_cast<std::uint64_t>(carry);
    if (grown == 2) limbs_[size_ + 1] = static_cast<std::uint64_t>(carry >> 64);
    size_ += grown;
}

// Moves by whole limbs and by the odd bits in one go: 70 bits are one limb and 6 bits. Zero stays
// without limbs whatever the distance.
void BigUint::shiftLeft(long long bits) {
    if (size_ == 0 || bits <= 0) return;
    const long long whole = bits / 64;
    const int offset = static_cast<int>(bits % 64);
    // The bits pushed out of the top limb are taken first, since they decide the new size and so
    // the capacity check.
    const std::uint64_t carry = offset != 0 ? limbs_[size_ - 1] >> (64 - offset) : 0;
    const long long size = size_ + whole + (carry != 0 ? 1 : 0);
    checkCapacity(size);
    const int w = static_cast<int>(whole);
    if (offset == 0) {
        std::memmove(limbs_ + w, limbs_, static_cast<std::size_t>(size_) * sizeof limbs_[0]);
    } else {
        if (carry != 0) limbs_[size_ + w] = carry;
        // Runs from the top down because each target lies at or above its sources; upwards, limbs
        // would be overwritten before they were read.
        for (int i = size_ - 1; i > 0; --i)
            limbs_[i + w] = (limbs_[i] << offset) | (limbs_[i - 1] >> (64 - offset));
        limbs_[w] = limbs_[0] << offset;
    }
    // Only now may the vacated low limbs be cleared: before the move they still held the number.
    std::memset(limbs_, 0, static_cast<std::size_t>(w) * sizeof limbs_[0]);
    size_ = static_cast<int>(size);
}

// Since other is not larger, it has no more limbs than this number, and the last borrow is always
// absorbed.
void BigUint::subtract(const BigUint& other) {
    std::uint64_t borrow = 0;
    int i = 0;
    for (; i < other.size_; ++i) {
        const std::uint64_t limb = limbs_[i];
        const std::uint64_t subtrahend = other.limbs_[i];
        limbs_[i] = limb - subtrahend - borrow;
        // With equal limbs an incoming borrow still wraps: 5 - 5 - 1 gives 2^64 - 1 and borrows
        // again.
        borrow = (limb < subtrahend || (limb == subtrahend && borrow != 0)) ? 1 : 0;
    }
    // A limb of 0 becomes 2^64 - 1 and passes the borrow on; the first non-zero limb ends it.
    for (; borrow != 0 && i < size_; ++i) borrow = limbs_[i]-- == 0 ? 1 : 0;
    trim();
}

// Without zero limbs at the top, the number with more limbs is the larger.
int BigUint::compare(const BigUint& a, const BigUint& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_; i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

// Doubles a limb by limb while comparing, so no temporary is formed. For a = 2^63 and b = 2^64
// both lengths are 65, and the extra top limb 1 comes from bit 63 of a.
int BigUint::compareDoubled(const BigUint& a, const BigUint& b) {
    const long long aBits = a.size_ == 0 ? 0 : a.bitLength() + 1;
    const long long bBits = b.bitLength();
    if (aBits != bBits) return aBits < bBits ? -1 : 1;
    // The same bit length, so 2a has b's number of limbs.
    for (int i = b.size_; i-- > 0;) {
        const std::uint64_t doubled = (i < a.size_ ? a.limbs_[i] << 1 : 0) |
                                      (i > 0 && i - 1 < a.size_ ? a.limbs_[i - 1] >> 63 : 0);
        if (doubled != b.limbs_[i]) return doubled < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

bool BigUint::quotientFits64(const BigUint& numerator, const BigUint& divisor) {
    // numerator < divisor × 2^64 exactly when numerator's limbs from the
    // second on, as a number, are below divisor.
    const int upper = numerator.size_ > 0 ? numerator.size_ - 1 : 0;
    // For a divisor of 1, 2^64 - 1 has no upper limbs and fits, while 2^64 has the upper limb 1,
    // equal to the divisor, and does not.
    if (upper != divisor.size_) return upper < divisor.size_;
    for (int i = upper; i-- > 0;) {
        const std::uint64_t limb = numerator.limbs_[i + 1];
        if (limb != divisor.limbs_[i]) return limb < divisor.limbs_[i];
    }
    return false;  // equal: numerator >= divisor × 2^64
}

// The caller must ensure that quotientFits64 holds. The remainder must not be the divisor object,
// which is still read while the remainder is being written.
std::uint64_t BigUint::shortQuotient(const BigUint& numerator, const BigUint& divisor,
                                     BigUint& remainder) {
    const long long divisorBits = divisor.bitLength();
    if (divisorBits <= 64) {
        // The numerator is below divisor × 2^64, so it has at most 128 bits.
        const Uint128 wide =
            (static_cast<Uint128>(numerator.bitsAt(64)) << 64) | numerator.bitsAt(0);
        const std::uint64_t small = divisor.limbs_[0];
        const auto quotient = static_cast<std::uint64_t>(wide / small);
        remainder.assign(static_cast<std::uint64_t>(wide - static_cast<Uint128>(quotient) * small));
        return quotient;
    }
    // The top 64 bits of the divisor, d, and the numerator's bits from the
    // same place on, at most 128 of them: their quotient by d + 1 is at most
    // a few units below the true quotient, which a few subtractions reach.
    const long long shift = divisorBits - 64;
    const std::uint64_t top = divisor.bitsAt(shift);
    const Uint128 numeratorTop =
        (static_cast<Uint128>(numerator.bitsAt(shift + 64)) << 64) | numerator.bitsAt(shift);
    // Dividing by top + 1 errs only downwards, so the remainder cannot go negative. For 2^65 /
    // 2^64, top is 2^63 and the estimate is 1; one correction below makes it 2. The sum is formed
    // in 128 bits because top may be 2^64 - 1.
    auto quotient = static_cast<std::uint64_t>(numeratorTop / (static_cast<Uint128>(top) + 1));
    // remainder = numerator - divisor × quotient, in one pass; the product
    // is not above the numerator.
    remainder = numerator;
    std::uint64_t carry = 0;
    std::uint64_t borrow = 0;
    int i = 0;
    for (; i < divisor.size_; ++i) {
        const Uint128 product = static_cast<Uint128>(divisor.limbs_[i]) * quotient + carry;
        carry = static_cast<std::uint64_t>(product >> 64);
        const auto part = static_cast<std::uint64_t>(product);
        const std::uint64_t limb = remainder.limbs_[i];
        remainder.limbs_[i] = limb - part - borrow;
        borrow = (limb < part || (limb == part && borrow != 0)) ? 1 : 0;
    }
    // Past the divisor's limbs the product has only its last carry left; it is taken off once, and
    // after that only a borrow can travel on.
    for (; (carry != 0 || borrow != 0) && i < remainder.size_; ++i) {
        const std::uint64_t limb = remainder.limbs_[i];
        remainder.limbs_[i] = limb - carry - borrow;
        borrow = (limb < carry || (limb == carry && borrow != 0)) ? 1 : 0;
        carry = 0;
    }
    remainder.trim();
    // Each round keeps numerator = divisor × quotient + remainder; the trim before it makes the
    // sizes comparable.
    while (compare(remainder, divisor) >= 0) {
        remainder.subtract(divisor);
        ++quotient;
    }
    return quotient;
}

}  // namespace rtl
