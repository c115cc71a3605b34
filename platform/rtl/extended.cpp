#include "extended.h"

#include <algorithm>
#include <utility>

#include "errors.h"

namespace rtl {

namespace detail {
void raiseInvalidOperation() { throw EInvalidOp(); }
}  // namespace detail

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kBias = Extended::kBias;
constexpr int kInfinityExponent = Extended::kMaxBiasedExponent;
constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;
constexpr std::uint64_t kQuietBit = Extended::kQuietBit;
// The word of bits below a significand is a fraction of its last place:
// this is exactly one half.
constexpr std::uint64_t kHalf = 1ULL << 63;

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

Kind kindOf(Extended x) {
    const int exponent = x.biasedExponent();
    const std::uint64_t significand = x.significand();
    const bool integerBit = (significand & kIntegerBit) != 0;
    if (exponent == kInfinityExponent) {
        if (!integerBit) return Kind::Unsupported;  // pseudo-infinity, pseudo-NaN
        if ((significand << 1) == 0) return Kind::Infinity;
        return (significand & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
    }
    if (exponent == 0) return significand == 0 ? Kind::Zero : Kind::Finite;
    return integerBit ? Kind::Finite : Kind::Unsupported;  // unnormal
}

bool isNaNOrUnsupported(Kind kind) {
    return kind == Kind::QuietNaN || kind == Kind::SignallingNaN || kind == Kind::Unsupported;
}

Extended pack(bool negative, int biasedExponent, std::uint64_t significand) {
    return Extended::fromBits(
        static_cast<std::uint16_t>((negative ? Extended::kSignBit : 0) | biasedExponent),
        significand);
}

Extended zero(bool negative) { return pack(negative, 0, 0); }
Extended infinity(bool negative) { return pack(negative, kInfinityExponent, kIntegerBit); }

// A finite non-zero value with the top bit of its significand set:
// value = significand × 2^(exponent - 16383 - 63). Denormals (and
// pseudo-denormals) are normalised, so their exponent may be 0 or below.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked unpack(Extended x) {
    int exponent = x.biasedExponent();
    std::uint64_t significand = x.significand();
    if (exponent == 0) {  // scaled like the smallest normal, then normalised
        const int shift = __builtin_clzll(significand);
        significand <<= shift;
        exponent = 1 - shift;
    }
    return {x.isNegative(), exponent, significand};
}

int leadingZeros(Uint128 x) {  // x != 0
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(static_cast<std::uint64_t>(x));
}

// x shifted right by `shift`, with bit 0 set when a bit shifted out was set,
// so that the result still tells "exact" from "a little more".
Uint128 shiftRightJamming(Uint128 x, int shift) {
    if (shift <= 0) return x;
    if (shift >= 128) return x != 0 ? 1 : 0;
    const bool lost = (x & ((static_cast<Uint128>(1) << shift) - 1)) != 0;
    return (x >> shift) | (lost ? 1 : 0);
}

bool roundsUp(std::uint64_t significand, std::uint64_t below) {
    return below > kHalf || (below == kHalf && (significand & 1) != 0);
}

// The exact value (significand + below / 2^64) × 2^(exponent - 16383 - 63),
// significand with its top bit set, rounded once to nearest with ties to
// even. Below the normal range the value is first shifted to the
// denormals' scale and then rounded, so it is rounded once at the precision
// that is left. False beyond the largest finite value.
bool tryRoundAndPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t below,
                     Extended& result) {
    if (exponent <= 0) {
        const Uint128 shifted =
            shiftRightJamming((static_cast<Uint128>(significand) << 64) | below, 1 - exponent);
        significand = static_cast<std::uint64_t>(shifted >> 64);
        below = static_cast<std::uint64_t>(shifted);
        if (roundsUp(significand, below)) ++significand;  // below 2^63, so no carry out
        // Rounded up to the smallest normal: the integer bit came in.
        result = pack(negative, (significand & kIntegerBit) != 0 ? 1 : 0, significand);
        return true;
    }
    if (roundsUp(significand, below) && ++significand == 0) {
        significand = kIntegerBit;
        ++exponent;
    }
    if (exponent >= kInfinityExponent) return false;
    result = pack(negative, exponent, significand);
    return true;
}

// As tryRoundAndPack, raising EOverflow beyond the largest finite value.
Extended roundAndPack(bool negative, int exponent, std::uint64_t significand, std::uint64_t below) {
    Extended result;
    if (!tryRoundAndPack(negative, exponent, significand, below, result)) throw EOverflow();
    return result;
}

// The exact value wide × 2^(exponent - 16383 - 127), wide not zero, rounded.
Extended roundWide(bool negative, int exponent, Uint128 wide) {
    const int shift = leadingZeros(wide);
    wide <<= shift;
    return roundAndPack(negative, exponent - shift, static_cast<std::uint64_t>(wide >> 64),
                        static_cast<std::uint64_t>(wide));
}

// Operands that are no number: a signalling NaN or an unsupported encoding
// is an invalid operation; otherwise a quiet NaN operand is the result (of
// two, the larger significand, the positive one on a tie). False when both
// operands are numbers.
bool nanResult(Extended a, Kind kindA, Extended b, Kind kindB, Extended& result) {
    if (kindA == Kind::SignallingNaN || kindA == Kind::Unsupported ||
        kindB == Kind::SignallingNaN || kindB == Kind::Unsupported)
        throw EInvalidOp();
    if (kindA == Kind::QuietNaN && kindB == Kind::QuietNaN) {
        if (a.significand() != b.significand())
            result = a.significand() > b.significand() ? a : b;
        else
            result = a.isNegative() ? b : a;
        return true;
    }
    if (kindA == Kind::QuietNaN || kindB == Kind::QuietNaN) {
        result = kindA == Kind::QuietNaN ? a : b;
        return true;
    }
    return false;
}

// The exact value of a finite non-zero operand, encoded afresh (a
// pseudo-denormal becomes the normal or denormal it stands for).
Extended canonical(bool negative, Extended x) {
    const Unpacked u = unpack(x);
    return roundAndPack(negative, u.exponent, u.significand, 0);
}

// a + b, with b's sign flipped for a subtraction.
Extended sum(Extended a, Extended b, bool subtracting) {
    const Kind kindA = kindOf(a);
    const Kind kindB = kindOf(b);
    Extended result;
    if (nanResult(a, kindA, b, kindB, result)) return result;
    const bool negativeA = a.isNegative();
    const bool negativeB = b.isNegative() != subtracting;
    if (kindA == Kind::Infinity || kindB == Kind::Infinity) {
        if (kindA == Kind::Infinity && kindB == Kind::Infinity && negativeA != negativeB)
            throw EInvalidOp();
        return infinity(kindA == Kind::Infinity ? negativeA : negativeB);
    }
    if (kindA == Kind::Zero && kindB == Kind::Zero) return zero(negativeA && negativeB);
    if (kindA == Kind::Zero) return canonical(negativeB, b);
    if (kindB == Kind::Zero) return canonical(negativeA, a);

    Unpacked larger = unpack(a);
    Unpacked smaller = unpack(b);
    larger.negative = negativeA;
    smaller.negative = negativeB;
    if (larger.exponent < smaller.exponent ||
        (larger.exponent == smaller.exponent && larger.significand < smaller.significand))
        std::swap(larger, smaller);
    // One bit of room above for a carry; the smaller operand's bits beyond
    // the 127 kept are jammed into the lowest one.
    const Uint128 big = static_cast<Uint128>(larger.significand) << 63;
    const Uint128 small = shiftRightJamming(static_cast<Uint128>(smaller.significand) << 63,
                                            larger.exponent - smaller.exponent);
    if (larger.negative == smaller.negative)
        return roundWide(larger.negative, larger.exponent + 1, big + small);
    const Uint128 difference = big - small;
    if (difference == 0) return zero(false);  // x - x is +0 when rounding to nearest
    return roundWide(larger.negative, larger.exponent + 1, difference);
}

}  // namespace

bool roundToExtended(bool negative, std::uint64_t significand, std::uint64_t below, long long scale,
                     Extended& result) {
    // Far outside the range the exponent is clamped: all is shifted out
    // below, or it overflows above, either way.
    constexpr long long kFar = 1 << 20;
    const long long exponent = std::max(-kFar, std::min(kFar, scale + kBias + 63));
    return tryRoundAndPack(negative, static_cast<int>(exponent), significand, below, result);
}

Extended add(Extended a, Extended b) { return sum(a, b, false); }

Extended subtract(Extended a, Extended b) { return sum(a, b, true); }

Extended multiply(Extended a, Extended b) {
    const Kind kindA = kindOf(a);
    const Kind kindB = kindOf(b);
    Extended result;
    if (nanResult(a, kindA, b, kindB, result)) return result;
    const bool negative = a.isNegative() != b.isNegative();
    if (kindA == Kind::Infinity || kindB == Kind::Infinity) {
        if (kindA == Kind::Zero || kindB == Kind::Zero) throw EInvalidOp();
        return infinity(negative);
    }
    if (kindA == Kind::Zero || kindB == Kind::Zero) return zero(negative);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    const Uint128 product = static_cast<Uint128>(x.significand) * y.significand;  // 2^126 .. 2^128
    return roundWide(negative, x.exponent + y.exponent - kBias + 1, product);
}

Extended divide(Extended a, Extended b) {
    const Kind kindA = kindOf(a);
    const Kind kindB = kindOf(b);
    Extended result;
    if (nanResult(a, kindA, b, kindB, result)) return result;
    const bool negative = a.isNegative() != b.isNegative();
    if (kindA == Kind::Infinity) {
        if (kindB == Kind::Infinity) throw EInvalidOp();
        return infinity(negative);  // ∞ / 0 too: no division by zero
    }
    if (kindB == Kind::Infinity) return zero(negative);
    if (kindB == Kind::Zero) {
        if (kindA == Kind::Zero) throw EInvalidOp();
        throw EZeroDivide();
    }
    if (kindA == Kind::Zero) return zero(negative);
    const Unpacked x = unpack(a);
    const Unpacked y = unpack(b);
    // A quotient of 64 bits: the dividend is scaled by 2^63 or 2^64 so that
    // it lies in [2^63, 2^64). The remainder decides the rounding.
    const bool scaledBy63 = x.significand >= y.significand;
    const Uint128 dividend = static_cast<Uint128>(x.significand) << (scaledBy63 ? 63 : 64);
    const auto quotient = static_cast<std::uint64_t>(dividend / y.significand);
    const Uint128 twiceRemainder = (dividend - static_cast<Uint128>(quotient) * y.significand) << 1;
    std::uint64_t below = 0;  // the rest of the quotient as a fraction of its last place
    if (twiceRemainder > y.significand)
        below = kHalf | 1;
    else if (twiceRemainder == y.significand)
        below = kHalf;
    else if (twiceRemainder != 0)
        below = 1;
    return roundAndPack(negative, x.exponent - y.exponent + kBias - (scaledBy63 ? 0 : 1), quotient,
                        below);
}

double toDouble(Extended x) {
    const bool negative = x.isNegative();
    const std::uint64_t sign = negative ? 1ULL << 63 : 0;
    constexpr std::uint64_t kDoubleInfinity = 0x7FFULL << 52;
    switch (kindOf(x)) {
    case Kind::Zero: return __builtin_bit_cast(double, sign);
    case Kind::Infinity: return __builtin_bit_cast(double, sign | kDoubleInfinity);
    case Kind::QuietNaN:  // the top 52 bits of the fraction, the quiet bit among them
        return __builtin_bit_cast(double, sign | kDoubleInfinity | ((x.significand() << 1) >> 12));
    case Kind::SignallingNaN:
    case Kind::Unsupported: throw EInvalidOp();
    case Kind::Finite: break;
    }
    const Unpacked u = unpack(x);
    // value = significand × 2^(exponent - 16383 - 63); the double's biased
    // exponent for that leading bit:
    int exponent = u.exponent - kBias + 1023;
    // Bits of the significand that do not fit: 11 for a normal double, more
    // for a denormal one (whose exponent field is 0 and scale that of 1).
    const int dropped = exponent >= 1 ? 11 : 11 + 1 - exponent;
    if (dropped >= 65) return __builtin_bit_cast(double, sign);  // below half the smallest double
    const Uint128 wide = u.significand;
    auto kept = static_cast<std::uint64_t>(wide >> dropped);
    const Uint128 rest = wide & ((static_cast<Uint128>(1) << dropped) - 1);
    const Uint128 half = static_cast<Uint128>(1) << (dropped - 1);
    if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
    if (exponent < 1) {
        // A denormal double; rounding up to 2^52 makes it the smallest normal,
        // which the same bits encode.
        return __builtin_bit_cast(double, sign | kept);
    }
    if (kept == 1ULL << 53) {  // carried out of the top bit
        kept >>= 1;
        ++exponent;
    }
    if (exponent >= 0x7FF) throw EOverflow();
    return __builtin_bit_cast(
        double, sign | static_cast<std::uint64_t>(exponent) << 52 | (kept & ((1ULL << 52) - 1)));
}

std::int64_t roundToInt64(Extended x) {
    const Kind kind = kindOf(x);
    if (kind == Kind::Zero) return 0;
    if (kind != Kind::Finite) throw EInvalidOp();
    const Unpacked u = unpack(x);
    // value = significand × 2^-shift
    const int shift = kBias + 63 - u.exponent;
    std::uint64_t magnitude = 0;
    if (shift <= 0) {
        // 2^63 or more: only -2^63 itself fits.
        if (u.negative && shift == 0 && u.significand == kIntegerBit) return INT64_MIN;
        throw EInvalidOp();
    }
    if (shift <= 64) {
        const Uint128 wide = u.significand;
        magnitude = static_cast<std::uint64_t>(wide >> shift);
        const Uint128 rest = wide & ((static_cast<Uint128>(1) << shift) - 1);
        const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
        if (rest > half || (rest == half && (magnitude & 1) != 0)) ++magnitude;
    }  // else below one half: 0
    if (u.negative) {
        if (magnitude > kIntegerBit) throw EInvalidOp();
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude >= kIntegerBit) throw EInvalidOp();
    return static_cast<std::int64_t>(magnitude);
}

namespace {

enum class Order { Less, Equal, Greater, Unordered };

// Orders two values. A signalling NaN or an unsupported encoding raises
// EInvalidOp; so does a quiet NaN when `ordered`, else it is unordered.
Order compare(Extended a, Extended b, bool ordered) {
    const Kind kindA = kindOf(a);
    const Kind kindB = kindOf(b);
    if (isNaNOrUnsupported(kindA) || isNaNOrUnsupported(kindB)) {
        if (ordered || kindA == Kind::SignallingNaN || kindA == Kind::Unsupported ||
            kindB == Kind::SignallingNaN || kindB == Kind::Unsupported)
            throw EInvalidOp();
        return Order::Unordered;
    }
    if (kindA == Kind::Zero && kindB == Kind::Zero) return Order::Equal;
    if (a.isNegative() != b.isNegative()) return a.isNegative() ? Order::Less : Order::Greater;
    // Same sign: compare magnitudes, with exponent and significand as one key.
    const auto magnitude = [](Extended x, Kind kind) -> Uint128 {
        if (kind == Kind::Zero) return 0;
        if (kind == Kind::Infinity) return ~static_cast<Uint128>(0);
        const Unpacked u = unpack(x);
        return static_cast<Uint128>(u.exponent + 64) << 64 | u.significand;  // exponent > -64
    };
    const Uint128 left = magnitude(a, kindA);
    const Uint128 right = magnitude(b, kindB);
    if (left == right) return Order::Equal;
    return (left < right) != a.isNegative() ? Order::Less : Order::Greater;
}

}  // namespace

bool operator==(Extended a, Extended b) { return compare(a, b, false) == Order::Equal; }
bool operator!=(Extended a, Extended b) { return compare(a, b, false) != Order::Equal; }
bool operator<(Extended a, Extended b) { return compare(a, b, true) == Order::Less; }
bool operator>(Extended a, Extended b) { return compare(a, b, true) == Order::Greater; }
bool operator<=(Extended a, Extended b) {
    const Order order = compare(a, b, true);
    return order == Order::Less || order == Order::Equal;
}
bool operator>=(Extended a, Extended b) {
    const Order order = compare(a, b, true);
    return order == Order::Greater || order == Order::Equal;
}

}  // namespace rtl
