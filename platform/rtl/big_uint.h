// Exact whole numbers of any size, for the rare numbers that 128 bits cannot
// carry exactly while reading or writing: long mantissas, large powers of
// ten, magnitudes near the ends of the extended range. Only what that needs:
// multiplying by a small factor or a power of five, shifting left, comparing,
// subtracting, and a quotient known to be below 2^64.
//
//   BigUint x(1);  x.multiplyByPowerOfFive(30);  x.shiftLeft(30);   // 10^30
//   x.bitLength()                      -> 100
//   BigUint::shortQuotient(x, BigUint(1000000000000ULL), rest)      -> 10^18, rest 0
#pragma once

#include <cstdint>
#include <vector>

namespace rtl {

class BigUint {
public:
    explicit BigUint(std::uint64_t value = 0);

    bool isZero() const { return limbs_.empty(); }
    // The number of bits up to the highest set one; 0 for zero.
    //   BigUint(1).bitLength() -> 1,  BigUint(255).bitLength() -> 8
    long long bitLength() const;
    // The 64 bits from bit `position` up (bits beyond the top are 0).
    std::uint64_t bitsAt(long long position) const;
    // Whether any bit below `position` is set.
    bool anyBitBelow(long long position) const;

    void multiplyBySmall(std::uint64_t factor);
    void addSmall(std::uint64_t addend);
    void multiplyByPowerOfFive(long long exponent);
    void shiftLeft(long long bits);
    // this -= other; other must not be larger.
    void subtract(const BigUint& other);

    // -1, 0 or 1 as a is below, equal to or above b.
    static int compare(const BigUint& a, const BigUint& b);

    // The quotient of numerator by divisor (not zero), which must be below
    // 2^64; `remainder` gets the rest.
    static std::uint64_t shortQuotient(const BigUint& numerator, const BigUint& divisor,
                                       BigUint& remainder);

private:
    void trim();

    std::vector<std::uint64_t> limbs_;  // least significant first, no zero limb at the top
};

}  // namespace rtl
