// Checked extended arithmetic, computed by the program itself.
//
// Every number the calculators handle is an `Extended`: the 80-bit format of
// the x87 unit, held as a 64-bit significand with an explicit integer bit
// and a 16-bit word of sign and 15-bit biased exponent (bias 16383):
//
//   biased exponent   integer bit   value
//   1 .. 0x7FFE       1             (-1)^s × significand × 2^(e - 16383 - 63)   normal
//   0                 0             (-1)^s × significand × 2^(1 - 16383 - 63)   denormal, zero
//   0                 1             as a denormal                               pseudo-denormal
//   0x7FFF            1             infinity (fraction 0), NaN (fraction not 0;
//                                   quiet when bit 62 is set, else signalling)
//   1 .. 0x7FFF       0             unsupported: unnormal, pseudo-infinity, pseudo-NaN
//
// The operations give, bit for bit, what the x87 unit gives with 64-bit
// precision and rounding to nearest (ties to even), with invalid operation,
// division by zero and overflow raising errors and underflow, denormal
// operands and inexact results silent:
//
// - Each result is the exact result rounded once to 64 significant bits.
//   A result too small for a normal number is rounded once at the precision
//   left to a denormal (gradual underflow); one that rounds up to the
//   smallest normal gets exponent 1. Pseudo-denormal operands count as the
//   denormal value they encode; results are never pseudo-denormals.
// - A fault throws before any result exists: EInvalidOp for any operation on
//   a signalling NaN or an unsupported encoding, inf - inf, 0 × inf, 0 / 0,
//   inf / inf, and a conversion of a NaN, an infinity or a value out of range
//   to an integer; EZeroDivide for a finite non-zero value divided by ±0;
//   EOverflow when the rounded result exceeds the largest finite value (for
//   toDouble: the largest double).
// - A quiet NaN operand gives a quiet NaN: of two, the one with the larger
//   significand, and the positive one when the significands are equal.
//
// The faults are results of each operation, not flags of a shared unit:
// there is no state, and nothing else in the process (the toolkit among it)
// can disturb or be disturbed by a computation.
//
//   divide(1, 0)        -> throws EZeroDivide
//   divide(0, 0)        -> throws EInvalidOp
//   multiply(Extended::fromBits(0x7FFE, 1ULL << 63), 2)  -> throws EOverflow
//   toDouble(Extended::fromBits(0x43FF, 1ULL << 63))     -> throws EOverflow (2^1024)
//   toDouble(Extended::fromBits(0x3BCC, 1ULL << 63))     -> 0.0 (2^-1075, half the smallest
//                                                           double: a tie, to even)
//   roundToInt64(2.5)   -> 2,  roundToInt64(-2.5) -> -2,  roundToInt64(3.5) -> 4
//   roundToInt64(9223372036854775808.0) -> throws EInvalidOp
//   Extended(0.1)       -> 0x3FFB:CCCCCCCCCCCCD000 (the double, widened exactly)
//   Extended(3600)      -> 0x400A:E100000000000000
#pragma once

#include <cstdint>
#include <type_traits>

namespace rtl {

namespace detail {
// Throw EInvalidOp; out of line so that the constexpr widening below can name it.
[[noreturn]] void raiseInvalidOperation();
}  // namespace detail

class Extended {
public:
    // Positive zero.
    constexpr Extended() = default;

    // Every integer of up to 64 bits, exactly.
    //   Extended(-5) -> 0xC001:A000000000000000
    template <
        typename Integer,
        std::enable_if_t<std::is_integral_v<Integer> && !std::is_same_v<Integer, bool>, int> = 0>
    constexpr Extended(Integer value) {  // implicit: widening
        static_assert(sizeof(Integer) <= 8, "at most 64 bits fit the significand");
        if (value == 0) return;
        const bool negative = value < 0;
        std::uint64_t magnitude = static_cast<std::uint64_t>(value);
        if (negative) magnitude = 0 - magnitude;
        const int shift = __builtin_clzll(magnitude);
        significand_ = magnitude << shift;
        signAndExponent_ =
            static_cast<std::uint16_t>((negative ? kSignBit : 0) | (kBias + 63 - shift));
    }

    // Every double, exactly, as the x87 unit loads one: zeros keep their
    // sign, denormal doubles become normal, a quiet NaN keeps its sign and
    // payload. A signalling NaN throws EInvalidOp.
    constexpr Extended(double value) {  // implicit: widening
        const auto bits = __builtin_bit_cast(std::uint64_t, value);
        const std::uint16_t sign = (bits >> 63) != 0 ? kSignBit : 0;
        const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
        if (exponent == 0x7FF) {
            if (fraction != 0 && (fraction >> 51) == 0) detail::raiseInvalidOperation();
            significand_ = kIntegerBit | (fraction << 11);
            signAndExponent_ = static_cast<std::uint16_t>(sign | kMaxBiasedExponent);
        } else if (exponent == 0) {
            signAndExponent_ = sign;
            if (fraction == 0) return;
            const int shift = __builtin_clzll(fraction);
            significand_ = fraction << shift;
            signAndExponent_ = static_cast<std::uint16_t>(sign | (kBias - 1022 - 52 + 63 - shift));
        } else {
            significand_ = kIntegerBit | (fraction << 11);
            signAndExponent_ = static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias));
        }
    }

    // The value with exactly these bits.
    //   fromBits(0x3FFF, 0x8000000000000000) -> 1
    //   fromBits(0xBFFE, 0xC000000000000000) -> -0.75
    static constexpr Extended fromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        Extended x;
        x.signAndExponent_ = signAndExponent;
        x.significand_ = significand;
        return x;
    }

    constexpr std::uint64_t significand() const { return significand_; }
    constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }

    constexpr bool isNegative() const { return (signAndExponent_ & kSignBit) != 0; }
    constexpr int biasedExponent() const { return signAndExponent_ & kMaxBiasedExponent; }

    // The sign changed, nothing else; like the x87's FCHS it never faults,
    // not even for a NaN or an unsupported encoding.
    constexpr Extended operator-() const {
        return fromBits(static_cast<std::uint16_t>(signAndExponent_ ^ kSignBit), significand_);
    }

    static constexpr int kBias = 16383;
    static constexpr int kMaxBiasedExponent = 0x7FFF;
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint64_t kIntegerBit = 1ULL << 63;
    static constexpr std::uint64_t kQuietBit = 1ULL << 62;

private:
    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

// The same bits; unlike == this tells a NaN and the two zeros apart.
constexpr bool sameBits(Extended a, Extended b) {
    return a.significand() == b.significand() && a.signAndExponent() == b.signAndExponent();
}

Extended add(Extended a, Extended b);
Extended subtract(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);

// The exact value (significand + below / 2^64) × 2^scale rounded once to the
// nearest extended value, ties to even, with gradual underflow; for reading
// numbers. The significand has its top bit set; `below` holds the bits after
// its last place (its top bit is one half of that place, and any bit set
// beneath says "a little more"). False when the rounded value is beyond the
// largest finite one.
//   roundToExtended(false, 1ULL << 63, 0, -63, x)            -> true, x = 1
//   roundToExtended(false, 1ULL << 63, 1ULL << 63, -63, x)   -> true, x = 1 (a tie, to even)
//   roundToExtended(false, ~0ULL, 1ULL << 63, 16320, x)      -> false (beyond the largest)
bool roundToExtended(bool negative, std::uint64_t significand, std::uint64_t below, long long scale,
                     Extended& result);

// Rounds to the nearest double, ties to even, with gradual underflow. The
// sign of a zero stays; a quiet NaN keeps its sign and the top 52 bits of
// its fraction.
double toDouble(Extended x);

// Rounds to the nearest whole number, ties to even, into a signed 64-bit
// integer. Outside -2^63 .. 2^63-1, or for a NaN or an infinity, raises
// EInvalidOp.
std::int64_t roundToInt64(Extended x);

// Comparisons by value: -0 == +0. The relational ones are ordered
// comparisons: a NaN on either side raises EInvalidOp. == and != answer for
// a quiet NaN (it equals nothing) and raise EInvalidOp only for a signalling
// NaN. An unsupported encoding raises EInvalidOp in all of them.
//   Extended(1) < 2 -> true     Extended(-0.0) == 0 -> true
bool operator==(Extended a, Extended b);
bool operator!=(Extended a, Extended b);
bool operator<(Extended a, Extended b);
bool operator>(Extended a, Extended b);
bool operator<=(Extended a, Extended b);
bool operator>=(Extended a, Extended b);

}  // namespace rtl
