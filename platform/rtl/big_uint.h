// Exact whole numbers of bounded size, for the rare numbers that 128 bits
// cannot carry exactly while reading or writing: long mantissas, large powers
// of ten, magnitudes near the ends of the extended range. Only what that
// needs: multiplying by a small factor or a power of five, shifting left,
// comparing, subtracting, and a quotient known to be below 2^64.
//
// A BigUint keeps its limbs in a fixed array inside the object: it never
// touches the heap, and a copy copies only the limbs in use. The capacity,
// kCapacityBits, holds the largest number reading or writing forms (the
// bound is proved, and checked at compile time, in number_text.cpp). An
// operation whose result would not fit is a fault of the program, not of
// its input: it stops the program (std::abort) rather than write beyond the
// array. Each object takes 2880 bytes of stack; reading and writing hold
// three at a time.
//
//   BigUint x(1);  x.multiplyByPowerOfFive(30);  x.shiftLeft(30);   // 10^30
//   x.bitLength()                      -> 100
//   BigUint::shortQuotient(x, BigUint(1000000000000ULL), rest)      -> 10^18, rest 0
//   BigUint::compareDoubled(BigUint(3), BigUint(6))                 -> 0  (2 × 3 = 6)
//   BigUint::quotientFits64(x, BigUint(1))                          -> false (10^30 >= 2^64)
//
//   BigUint y(1);  y.shiftLeft(BigUint::kCapacityBits - 1);   // the largest power of two
//   y.shiftLeft(1);                    -> stops the program: beyond the capacity
#pragma once

#include <cstdint>

namespace rtl {

class BigUint {
public:
    // 360 limbs of 64 bits (2880 bytes).
    static constexpr int kCapacityLimbs = 360;
    static constexpr long long kCapacityBits = kCapacityLimbs * 64LL;

    explicit BigUint(std::uint64_t value = 0) : size_(value != 0 ? 1 : 0) { limbs_[0] = value; }
    BigUint(const BigUint& other);
    BigUint& operator=(const BigUint& other);
    // this = value, without a temporary of the full size.
    void assign(std::uint64_t value) {
        size_ = value != 0 ? 1 : 0;
        limbs_[0] = value;
    }

    bool isZero() const { return size_ == 0; }
    // The number of bits up to the highest set one; 0 for zero.
    //   BigUint(1).bitLength() -> 1,  BigUint(255).bitLength() -> 8
    long long bitLength() const;
    // The 64 bits from bit `position` up (bits beyond the top are 0).
    std::uint64_t bitsAt(long long position) const;
    // Whether any bit below `position` is set.
    bool anyBitBelow(long long position) const;

    void multiplyBySmall(std::uint64_t factor);
    void addSmall(std::uint64_t addend);
    // this = this × factor + addend, in one pass.
    //   BigUint(7).multiplyAdd(10, 3) -> 73
    void multiplyAdd(std::uint64_t factor, std::uint64_t addend);
    void multiplyByPowerOfFive(long long exponent);
    void shiftLeft(long long bits);
    // this -= other; other must not be larger.
    void subtract(const BigUint& other);

    // -1, 0 or 1 as a is below, equal to or above b.
    static int compare(const BigUint& a, const BigUint& b);
    // -1, 0 or 1 as 2 × a is below, equal to or above b.
    static int compareDoubled(const BigUint& a, const BigUint& b);
    // Whether numerator < divisor × 2^64, that is, whether their quotient
    // fits 64 bits.
    static bool quotientFits64(const BigUint& numerator, const BigUint& divisor);

    // The quotient of numerator by divisor (not zero), which must be below
    // 2^64; `remainder` gets the rest.
    static std::uint64_t shortQuotient(const BigUint& numerator, const BigUint& divisor,
                                       BigUint& remainder);

private:
    void trim();
    // For a number of one limb: this ×= the number of `factorSize` limbs at
    // `factor` (least significant first).
    void multiplyOneLimbBy(const std::uint64_t* factor, int factorSize);
    // this ×= high × 2^64 + low.
    void multiplyByTwoLimbs(std::uint64_t low, std::uint64_t high);
    // Makes room for `limbs` limbs; beyond the capacity it stops the program.
    static void checkCapacity(long long limbs);

    int size_;                             // the limbs in use; no zero limb at the top
    std::uint64_t limbs_[kCapacityLimbs];  // least significant first; beyond size_ undefined
};

}  // namespace rtl
