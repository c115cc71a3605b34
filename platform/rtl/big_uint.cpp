#include "big_uint.h"

#include <algorithm>

namespace rtl {

namespace {

__extension__ typedef unsigned __int128 Uint128;

// 5^27 is the largest power of five below 2^63.
constexpr int kLargestSmallPowerOfFive = 27;

std::uint64_t powerOfFive(int exponent) {  // exponent in 0..27
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i) power *= 5;
    return power;
}

}  // namespace

BigUint::BigUint(std::uint64_t value) {
    if (value != 0) limbs_.push_back(value);
}

void BigUint::trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

long long BigUint::bitLength() const {
    if (limbs_.empty()) return 0;
    return static_cast<long long>(limbs_.size()) * 64 - __builtin_clzll(limbs_.back());
}

std::uint64_t BigUint::bitsAt(long long position) const {
    const long long limb = position / 64;
    const int offset = static_cast<int>(position % 64);
    const auto at = [&](long long i) -> std::uint64_t {
        return i >= 0 && i < static_cast<long long>(limbs_.size())
                   ? limbs_[static_cast<std::size_t>(i)]
                   : 0;
    };
    if (offset == 0) return at(limb);
    return (at(limb) >> offset) | (at(limb + 1) << (64 - offset));
}

bool BigUint::anyBitBelow(long long position) const {
    const long long whole =
        std::min<long long>(position / 64, static_cast<long long>(limbs_.size()));
    for (long long i = 0; i < whole; ++i) {
        if (limbs_[static_cast<std::size_t>(i)] != 0) return true;
    }
    const int offset = static_cast<int>(position % 64);
    if (offset == 0 || whole >= static_cast<long long>(limbs_.size())) return false;
    return (limbs_[static_cast<std::size_t>(whole)] & ((1ULL << offset) - 1)) != 0;
}

void BigUint::multiplyBySmall(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (std::uint64_t& limb : limbs_) {
        const Uint128 product = static_cast<Uint128>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0) limbs_.push_back(carry);
    trim();  // a factor of 0
}

void BigUint::addSmall(std::uint64_t addend) {
    for (std::uint64_t& limb : limbs_) {
        if (addend == 0) return;
        limb += addend;
        addend = limb < addend ? 1 : 0;
    }
    if (addend != 0) limbs_.push_back(addend);
}

void BigUint::multiplyByPowerOfFive(long long exponent) {
    static const std::uint64_t kLargest = powerOfFive(kLargestSmallPowerOfFive);
    for (; exponent >= kLargestSmallPowerOfFive; exponent -= kLargestSmallPowerOfFive)
        multiplyBySmall(kLargest);
    if (exponent > 0) multiplyBySmall(powerOfFive(static_cast<int>(exponent)));
}

void BigUint::shiftLeft(long long bits) {
    if (limbs_.empty() || bits <= 0) return;
    const auto whole = static_cast<std::size_t>(bits / 64);
    const int offset = static_cast<int>(bits % 64);
    if (offset != 0) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs_) {
            const std::uint64_t next = limb >> (64 - offset);
            limb = (limb << offset) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0);
}

void BigUint::subtract(const BigUint& other) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t subtrahend = i < other.limbs_.size() ? other.limbs_[i] : 0;
        if (subtrahend == 0 && borrow == 0 && i >= other.limbs_.size()) break;
        const std::uint64_t limb = limbs_[i];
        limbs_[i] = limb - subtrahend - borrow;
        borrow = (limb < subtrahend || (limb == subtrahend && borrow != 0)) ? 1 : 0;
    }
    trim();
}

int BigUint::compare(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

std::uint64_t BigUint::shortQuotient(const BigUint& numerator, const BigUint& divisor,
                                     BigUint& remainder) {
    const long long divisorBits = divisor.bitLength();
    if (divisorBits <= 64) {
        // The numerator is below divisor × 2^64, so it has at most 128 bits.
        const Uint128 wide =
            (static_cast<Uint128>(numerator.bitsAt(64)) << 64) | numerator.bitsAt(0);
        const std::uint64_t small = divisor.bitsAt(0);
        const auto quotient = static_cast<std::uint64_t>(wide / small);
        remainder =
            BigUint(static_cast<std::uint64_t>(wide - static_cast<Uint128>(quotient) * small));
        return quotient;
    }
    // The top 64 bits of the divisor, d, and the numerator's bits from the
    // same place on, at most 128 of them: their quotient by d + 1 is at most
    // a few units below the true quotient, which a few subtractions reach.
    const long long shift = divisorBits - 64;
    const std::uint64_t top = divisor.bitsAt(shift);
    const Uint128 numeratorTop =
        (static_cast<Uint128>(numerator.bitsAt(shift + 64)) << 64) | numerator.bitsAt(shift);
    auto quotient = static_cast<std::uint64_t>(numeratorTop / (static_cast<Uint128>(top) + 1));
    BigUint product = divisor;
    product.multiplyBySmall(quotient);
    remainder = numerator;
    remainder.subtract(product);
    while (compare(remainder, divisor) >= 0) {
        remainder.subtract(divisor);
        ++quotient;
    }
    return quotient;
}

}  // namespace rtl
