#include "number_text.h"

#include <cstdint>

#include "big_uint.h"
#include "errors.h"

namespace rtl {

namespace {

__extension__ typedef unsigned __int128 Uint128;

constexpr int kExponentStop = 500;
constexpr int kKeptDigits = 19;  // every 19-digit whole number fits 64 bits
// The whole number of the mantissa: with more significant digits than this
// it is at least 10^4933, beyond the largest extended value (about
// 1.19 × 10^4932); with exactly this many it may or may not be.
constexpr long long kMostWholeDigits = 4933;

// The smallest whole number that overflows: 2^16384 - 2^16319, halfway
// between the largest extended value (2^64 - 1) × 2^16320 and 2^16384, where
// the tie goes to the even neighbour above.
constexpr long long kOverflowBits = 16384;
constexpr long long kMaxSignificandScale = 16320;

// log2(10) is above 3.321: bounds on a power of ten from bit lengths alone.
constexpr long long kLog2TenLowerPerMille = 3321;
// Half the smallest denormal is 2^-16446: anything below it reads as zero.
constexpr long long kZeroBelowBinaryExponent = -16446;

// ---------------------------------------------------------------------------
// The largest big whole numbers, and why BigUint's fixed capacity holds them.
//
// log2(10) < 3.322 and log2(5) < 2.322, so 10^n has at most 3.322 n + 1 bits
// and 5^n at most 2.322 n + 1 (bit counts rounded down, plus one).
constexpr long long kLog2TenUpperPerMille = 3322;
constexpr long long kLog2FiveUpperPerMille = 2322;
constexpr long long bitsOfPowerOfTenAtMost(long long n) {
    return n * kLog2TenUpperPerMille / 1000 + 1;
}
constexpr long long bitsOfPowerOfFiveAtMost(long long n) {
    return n * kLog2FiveUpperPerMille / 1000 + 1;
}
//
// The longest text that matters. Leading zeros are not significant, and a
// mantissa with more than kMostWholeDigits significant digits is rejected
// while it is read, before anything is stored; so the whole number W of
// every text that gets further has at most 4933 digits, below 10^4933, and
// is formed exactly, digit for digit. No digit is folded into a sticky bit,
// so no argument about which digits could still change the rounding is
// needed: the rounding is that of the exact W × 10^power. The number of
// digits after the separator and the exponent only change `power`, and
// there the bit-length tests decide without big numbers wherever the value
// is certainly beyond the range or below half the smallest denormal.
constexpr long long kMostWholeBits = bitsOfPowerOfTenAtMost(kMostWholeDigits);  // 16388
//
// Reading, power >= 0: W × 5^power is formed only when
// bits(W) - 1 + floor(3.321 power) < 16384, so power < 16385 / 3.321 and
// W × 5^power < W × 10^power < 2^(bits(W) + 3.322 power)
//                               < 2^(16385 + 0.001 power + 1).
constexpr long long kMostPositivePower = (kOverflowBits + 1) * 1000 / kLog2TenLowerPerMille + 1;
constexpr long long kMostBitsScalingUp =
    kOverflowBits + 2 +
    kMostPositivePower * (kLog2TenUpperPerMille - kLog2TenLowerPerMille) / 1000 + 1;
//
// Reading, power = -k < 0: big numbers are formed only when
// floor(3.321 k) < bits(W) + 16446 <= 16388 + 16446; the divisor 5^k is then
// shifted, or the numerator W is shifted to 63 + bits(5^k) bits, and the
// short quotient's remainder stays below the divisor (doubled, one bit more).
constexpr long long mostNegativePower() {
    long long k = 0;
    while ((k + 1) * kLog2TenLowerPerMille / 1000 < kMostWholeBits - kZeroBelowBinaryExponent) ++k;
    return k;
}
constexpr long long kMostNegativePower = mostNegativePower();  // 9886
constexpr long long kMostBitsScalingDown =
    63 + bitsOfPowerOfFiveAtMost(kMostNegativePower) + 1;  // about 23020
//
// Writing forms the quotient Q = N / D of N = significand × 5^scale × 2^twos
// and D = 5^-scale × 2^-twos, each power on the side where its exponent is
// not negative, for |scale| <= 18 + 4933. The decimal exponent is estimated
// to within one, so 10 <= Q < 10^19 (toDecimal). With twos >= 0, N = Q × D
// has at most 64 + bits(5^|scale|) bits; with twos < 0, N = significand ×
// 5^scale has as many at most, and D = N / Q fewer.
constexpr long long kMostWriteScale = 18 + kMostWholeDigits;
constexpr long long kMostBitsWriting = 64 + bitsOfPowerOfFiveAtMost(kMostWriteScale);

static_assert(kMostWholeBits <= BigUint::kCapacityBits, "every mantissa fits");
static_assert(kMostBitsScalingUp <= BigUint::kCapacityBits, "every product fits");
static_assert(kMostBitsScalingDown <= BigUint::kCapacityBits, "every quotient's operands fit");
static_assert(kMostBitsWriting <= BigUint::kCapacityBits, "writing fits");
// And not much more: the capacity is the worst case rounded up to whole limbs.
static_assert(BigUint::kCapacityBits - kMostBitsScalingDown < 64, "no limb to spare");

// 10^0 .. 10^19, all below 2^64.
constexpr std::uint64_t kPowerOfTen64[20] = {1ULL,
                                             10ULL,
                                             100ULL,
                                             1000ULL,
                                             10000ULL,
                                             100000ULL,
                                             1000000ULL,
                                             10000000ULL,
                                             100000000ULL,
                                             1000000000ULL,
                                             10000000000ULL,
                                             100000000000ULL,
                                             1000000000000ULL,
                                             10000000000000ULL,
                                             100000000000000ULL,
                                             1000000000000000ULL,
                                             10000000000000000ULL,
                                             100000000000000000ULL,
                                             1000000000000000000ULL,
                                             10000000000000000000ULL};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// 10^0 .. 10^27 are exact in the extended format (5^27 < 2^64).
constexpr int kMaxExactPower = 27;
// 5^0 .. 5^27, all below 2^63.
constexpr std::uint64_t kPowerOfFive[kMaxExactPower + 1] = {
    1ULL,
    5ULL,
    25ULL,
    125ULL,
    625ULL,
    3125ULL,
    15625ULL,
    78125ULL,
    390625ULL,
    1953125ULL,
    9765625ULL,
    48828125ULL,
    244140625ULL,
    1220703125ULL,
    6103515625ULL,
    30517578125ULL,
    152587890625ULL,
    762939453125ULL,
    3814697265625ULL,
    19073486328125ULL,
    95367431640625ULL,
    476837158203125ULL,
    2384185791015625ULL,
    11920928955078125ULL,
    59604644775390625ULL,
    298023223876953125ULL,
    1490116119384765625ULL,
    7450580596923828125ULL,
};

int bitLength(std::uint64_t x) { return x == 0 ? 0 : 64 - __builtin_clzll(x); }

int bitLength(Uint128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 64 + bitLength(high) : bitLength(static_cast<std::uint64_t>(x));
}

// The extended value significand × 2^binaryExponent, for a significand with
// its top bit set and an exponent well inside the normal range.
Extended extendedFromParts(std::uint64_t significand, int binaryExponent) {
    return Extended::fromBits(static_cast<std::uint16_t>(binaryExponent + 63 + Extended::kBias),
                              significand);
}

// whole × 10^power for 0 < whole < 2^64 and |power| <= 27, rounded once to
// nearest with ties to even, in 128-bit integer arithmetic:
// 10^power = 5^power × 2^power, and 5^|power| fits 64 bits.
Extended scaleWholeNumber(std::uint64_t whole, int power) {
    if (power >= 0) {
        const Uint128 product = static_cast<Uint128>(whole) * kPowerOfFive[power];  // < 2^127
        const int bits = bitLength(product);
        if (bits <= 64) {
            const int shift = 64 - bits;
            return extendedFromParts(static_cast<std::uint64_t>(product) << shift, power - shift);
        }
        const int shift = bits - 64;
        std::uint64_t significand = static_cast<std::uint64_t>(product >> shift);
        const Uint128 rest = product & ((static_cast<Uint128>(1) << shift) - 1);
        const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
        int exponent = power + shift;
        if (rest > half || (rest == half && (significand & 1))) {
            if (++significand == 0) {  // carried out of the top bit
                significand = 1ULL << 63;
                ++exponent;
            }
        }
        return extendedFromParts(significand, exponent);
    }
    // whole / 5^k × 2^-k: the quotient of whole × 2^s by 5^k is taken with
    // s such that it lies in [2^63, 2^64), and rounded by its remainder.
    const int k = -power;
    const std::uint64_t divisor = kPowerOfFive[k];
    int s = 63 - bitLength(whole) + bitLength(divisor);
    if ((static_cast<Uint128>(whole) << s) < (static_cast<Uint128>(divisor) << 63)) ++s;
    const Uint128 numerator = static_cast<Uint128>(whole) << s;  // < 2^127
    std::uint64_t significand = static_cast<std::uint64_t>(numerator / divisor);
    const std::uint64_t remainder =
        static_cast<std::uint64_t>(numerator - static_cast<Uint128>(significand) * divisor);
    const std::uint64_t twice = remainder * 2;  // remainder < 5^27 < 2^63
    int exponent = -s - k;
    if (twice > divisor || (twice == divisor && (significand & 1))) {
        if (++significand == 0) {
            significand = 1ULL << 63;
            ++exponent;
        }
    }
    return extendedFromParts(significand, exponent);
}

// The exact value (high × 2^128 + middle × 2^64 + low) × 2^scale, not zero,
// rounded once; `sticky` says that the exact value is a little more.
Extended roundThreeLimbs(std::uint64_t high, std::uint64_t middle, std::uint64_t low, bool sticky,
                         long long scale) {
    while (high == 0) {  // the top limb not zero
        high = middle;
        middle = low;
        low = 0;
        scale -= 64;
    }
    const int shift = __builtin_clzll(high);
    if (shift != 0) {
        high = (high << shift) | (middle >> (64 - shift));
        middle = (middle << shift) | (low >> (64 - shift));
        low <<= shift;
        scale -= shift;
    }
    Extended magnitude;
    // Far inside the range: no overflow.
    roundToExtended(false, high, middle | (low != 0 || sticky ? 1 : 0), scale + 128, magnitude);
    return magnitude;
}

// whole × 10^power for 10^19 <= whole < 2^128 and |power| <= 27, rounded
// once to nearest with ties to even, in 64- and 128-bit integers: whole ×
// 5^power has at most 191 bits; whole / 5^-power is at least 1 (5^27 <
// 10^19), and its quotient to 64 bits after the point has 65 bits or more,
// enough for the 64 of the result, with the final remainder as sticky bit.
Extended scaleWideWholeNumber(Uint128 whole, int power) {
    const auto high = static_cast<std::uint64_t>(whole >> 64);
    const auto low = static_cast<std::uint64_t>(whole);
    if (power >= 0) {
        const std::uint64_t factor = kPowerOfFive[power];
        const Uint128 lowProduct = static_cast<Uint128>(low) * factor;
        const Uint128 highProduct =
            static_cast<Uint128>(high) * factor + static_cast<std::uint64_t>(lowProduct >> 64);
        return roundThreeLimbs(static_cast<std::uint64_t>(highProduct >> 64),
                               static_cast<std::uint64_t>(highProduct),
                               static_cast<std::uint64_t>(lowProduct), false, power);
    }
    const int k = -power;
    const std::uint64_t divisor = kPowerOfFive[k];
    const std::uint64_t quotientHigh = high / divisor;
    Uint128 rest = (static_cast<Uint128>(high % divisor) << 64) | low;
    const auto quotientLow = static_cast<std::uint64_t>(rest / divisor);
    rest = static_cast<Uint128>(static_cast<std::uint64_t>(rest % divisor)) << 64;
    const auto fraction = static_cast<std::uint64_t>(rest / divisor);
    const bool sticky = rest % divisor != 0;
    return roundThreeLimbs(quotientHigh, quotientLow, fraction, sticky, -64LL - k);
}

// The bits after the last place of a quotient, from its remainder: the top
// bit for one half, a lower bit for any rest (the form roundToExtended takes).
std::uint64_t bitsBelowQuotient(const BigUint& remainder, const BigUint& divisor) {
    constexpr std::uint64_t kHalf = 1ULL << 63;
    if (remainder.isZero()) return 0;
    const int order = BigUint::compareDoubled(remainder, divisor);
    return order > 0 ? kHalf | 1 : order == 0 ? kHalf : 1;
}

// The exact value whole × 2^scale (whole not zero), rounded once.
bool roundWholeNumber(const BigUint& whole, long long scale, Extended& magnitude) {
    const long long bits = whole.bitLength();
    if (bits <= 64) {
        const int shift = static_cast<int>(64 - bits);
        return roundToExtended(false, whole.bitsAt(0) << shift, 0, scale - shift, magnitude);
    }
    const std::uint64_t significand = whole.bitsAt(bits - 64);
    std::uint64_t below;
    if (bits >= 128) {
        below = whole.bitsAt(bits - 128) | (whole.anyBitBelow(bits - 128) ? 1 : 0);
    } else {
        below = whole.bitsAt(0) << (128 - bits);
    }
    return roundToExtended(false, significand, below, scale + bits - 64, magnitude);
}

// whole × 10^power (whole not zero) rounded once to nearest with ties to
// even, exactly, for any power; false when it overflows. `whole` is used up.
bool scaleBigWholeNumber(BigUint& whole, long long power, Extended& magnitude) {
    const long long wholeBits = whole.bitLength();
    if (power >= 0) {
        // At least 2^(wholeBits - 1) × 2^(3.321 power): decided without
        // computing a power of ten of thousands of digits.
        if (wholeBits - 1 + power * kLog2TenLowerPerMille / 1000 >= kOverflowBits) return false;
        whole.multiplyByPowerOfFive(power);
        return roundWholeNumber(whole, power, magnitude);
    }
    const long long k = -power;
    if (k * kLog2TenLowerPerMille / 1000 >= wholeBits - kZeroBelowBinaryExponent) {
        magnitude = Extended();  // below 2^-16446, half the smallest denormal
        return true;
    }
    // whole / 5^k × 2^-k: a quotient of 64 bits, numerator or divisor
    // shifted so that it lies in [2^62, 2^64), then one more bit if needed.
    BigUint divisor(1);
    divisor.multiplyByPowerOfFive(k);
    const long long shift = 63 + divisor.bitLength() - wholeBits;
    if (shift >= 0)
        whole.shiftLeft(shift);
    else
        divisor.shiftLeft(-shift);
    BigUint remainder;
    std::uint64_t quotient = BigUint::shortQuotient(whole, divisor, remainder);
    long long scale = -shift - k;
    if ((quotient >> 63) == 0) {
        remainder.shiftLeft(1);
        quotient <<= 1;
        if (BigUint::compare(remainder, divisor) >= 0) {
            remainder.subtract(divisor);
            quotient |= 1;
        }
        --scale;
    }
    return roundToExtended(false, quotient, bitsBelowQuotient(remainder, divisor), scale,
                           magnitude);
}

// Whether the mantissa's whole number overflows by itself.
bool wholeNumberOverflows(const BigUint& whole) {
    const long long bits = whole.bitLength();
    if (bits != kOverflowBits) return bits > kOverflowBits;
    // 2^16384 - 2^16319 or more: the 65 bits from 2^16319 up all set.
    return whole.bitsAt(kMaxSignificandScale) == ~0ULL &&
           (whole.bitsAt(kMaxSignificandScale - 1) & 1) != 0;
}

// The digits of a mantissa read so far: leading zeros are not significant;
// the first 19 significant digits are kept in 64 bits; the others are
// counted, and once one of them is not zero W is built in full, 19 digits
// at a time (before that, the dropped digits are zeros: only counted).
struct Mantissa {
    std::uint64_t kept = 0;
    int keptDigits = 0;
    long long droppedDigits = 0;
    bool droppedNonZero = false;
    std::uint64_t chunk = 0;  // the dropped digits not yet in `whole`
    int chunkDigits = 0;
    bool wholeStarted = false;
    BigUint whole;  // kept and the dropped digits before `chunk`, once started

    // whole = kept × 10^(the dropped digits before chunk), all zeros.
    void startWhole() {
        const long long zeros = droppedDigits - chunkDigits;
        whole.assign(kept);
        whole.multiplyByPowerOfFive(zeros);
        whole.shiftLeft(zeros);
        wholeStarted = true;
    }
};

bool parse(std::u16string_view text, char16_t separator, Extended& value) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == u' ') ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    // Mantissa: the digits on both sides of the separator form one whole
    // number W; those before the separator, then those after it, in one
    // loop.
    Mantissa m;
    bool sawDigit = false;
    bool sawSeparator = false;
    long long fractionDigits = 0;
    for (;;) {
        const std::size_t start = i;
        if (m.keptDigits == 0) {
            while (i < n && text[i] == u'0') ++i;
        }
        for (; m.keptDigits < kKeptDigits && i < n && isDigit(text[i]); ++i) {
            m.kept = m.kept * 10 + static_cast<unsigned>(text[i] - u'0');
            ++m.keptDigits;
        }
        for (; i < n && isDigit(text[i]); ++i) {
            // So many digits make W itself overflow: no need to read on.
            if (m.keptDigits + ++m.droppedDigits > kMostWholeDigits) return false;
            const auto digit = static_cast<unsigned>(text[i] - u'0');
            m.droppedNonZero = m.droppedNonZero || digit != 0;
            m.chunk = m.chunk * 10 + digit;
            if (++m.chunkDigits == kKeptDigits) {
                if (m.droppedNonZero) {
                    if (!m.wholeStarted) m.startWhole();
                    m.whole.multiplyAdd(kPowerOfTen64[kKeptDigits], m.chunk);
                }
                m.chunk = 0;
                m.chunkDigits = 0;
            }
        }
        sawDigit = sawDigit || i != start;
        if (sawSeparator) {
            fractionDigits = static_cast<long long>(i - start);
            break;
        }
        if (i == n || text[i] != separator) break;
        sawSeparator = true;
        ++i;
    }
    if (!sawDigit && !sawSeparator) return false;
    const std::uint64_t kept = m.kept;
    const long long droppedDigits = m.droppedDigits;
    const bool droppedNonZero = m.droppedNonZero;
    BigUint& whole = m.whole;

    int exponent = 0;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            exponentNegative = text[i] == u'-';
            ++i;
        }
        while (i < n && isDigit(text[i]) && exponent < kExponentStop) {
            exponent = exponent * 10 + (text[i] - u'0');
            ++i;
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (i < n && text[i] == u' ') ++i;
    if (i != n) return false;

    if (kept == 0) {  // W = 0, at any scale
        value = negative ? -Extended() : Extended();
        return true;
    }
    // W = kept × 10^droppedDigits when the dropped digits are all zeros.
    const long long keptPower = exponent - fractionDigits + droppedDigits;
    const bool mayOverflowAlone = m.keptDigits + droppedDigits == kMostWholeDigits;
    Extended magnitude;
    if (!droppedNonZero && !mayOverflowAlone && keptPower >= -kMaxExactPower &&
        keptPower <= kMaxExactPower) {
        magnitude = scaleWholeNumber(kept, static_cast<int>(keptPower));
    } else if (droppedNonZero && droppedDigits < kKeptDigits && !mayOverflowAlone &&
               exponent - fractionDigits >= -kMaxExactPower &&
               exponent - fractionDigits <= kMaxExactPower) {
        // At most 37 digits: W fits 128 bits.
        const Uint128 wide = static_cast<Uint128>(kept) * kPowerOfTen64[m.chunkDigits] + m.chunk;
        magnitude = scaleWideWholeNumber(wide, static_cast<int>(exponent - fractionDigits));
    } else if (droppedNonZero) {
        if (!m.wholeStarted) m.startWhole();
        whole.multiplyAdd(kPowerOfTen64[m.chunkDigits], m.chunk);
        if (mayOverflowAlone && wholeNumberOverflows(whole)) return false;
        if (!scaleBigWholeNumber(whole, exponent - fractionDigits, magnitude)) return false;
    } else {
        if (mayOverflowAlone) {
            whole.assign(kept);
            whole.multiplyByPowerOfFive(droppedDigits);
            whole.shiftLeft(droppedDigits);
            if (wholeNumberOverflows(whole)) return false;
        }
        whole.assign(kept);
        if (!scaleBigWholeNumber(whole, keptPower, magnitude)) return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool tryReadNumber(std::u16string_view text, const NumberFormat& format, Extended& value) {
    return parse(text, format.decimalSeparator, value);
}

Extended readNumber(std::u16string_view text, const NumberFormat& format) {
    Extended value;
    if (!tryReadNumber(text, format, value)) throw InvalidFloatError(std::u16string(text));
    return value;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

constexpr int kMaxPrecision = 18;

Uint128 powerOfTen128(int k) {  // k in 0..38
    Uint128 p = 1;
    for (int j = 0; j < k; ++j) p *= 10;
    return p;
}

Uint128 powerOfFive128(int k) {  // k in 0..54
    Uint128 p = 1;
    for (int j = 0; j < k; ++j) p *= 5;
    return p;
}

// Rounds quotient + remainder/divisor to the nearest whole number, ties to even.
std::uint64_t roundHalfEven(Uint128 quotient, Uint128 remainder, Uint128 divisor) {
    const Uint128 twice = remainder * 2;  // remainder < divisor < 2^127
    if (twice > divisor || (twice == divisor && (quotient & 1))) ++quotient;
    return static_cast<std::uint64_t>(quotient);
}

// round(significand × 2^binaryExponent × 10^scale), ties to even, when exact
// 128-bit arithmetic can do it; false otherwise. `truncated` gets the value
// before rounding (for checking the scale).
bool scaledExact(std::uint64_t significand, int binaryExponent, int scale, std::uint64_t& rounded,
                 Uint128& truncated) {
    if (scale >= 0) {
        if (scale > 27) return false;
        const Uint128 n = static_cast<Uint128>(significand) * powerOfFive128(scale);
        const int shift = binaryExponent + scale;  // n × 2^shift
        if (shift >= 0) {
            if (shift > 0 && (n >> (127 - shift)) != 0) return false;
            truncated = n << shift;
            if (truncated >> 64) return false;
            rounded = static_cast<std::uint64_t>(truncated);
            return true;
        }
        if (-shift >= 128) return false;
        const int right = -shift;
        truncated = n >> right;
        const Uint128 remainder = n & ((static_cast<Uint128>(1) << right) - 1);
        if (truncated >> 64) return false;
        rounded = roundHalfEven(truncated, remainder, static_cast<Uint128>(1) << right);
        return true;
    }
    if (-scale > 38) return false;
    // significand × 2^binaryExponent / 10^-scale
    Uint128 numerator = significand;
    Uint128 divisor = powerOfTen128(-scale);
    if (binaryExponent >= 0) {
        if (binaryExponent > 63) return false;
        numerator <<= binaryExponent;
    } else {
        const int shift = -binaryExponent;
        if (shift >= 127 || (divisor >> (127 - shift)) != 0) return false;
        divisor <<= shift;
    }
    truncated = numerator / divisor;
    if (truncated >> 64) return false;
    rounded = roundHalfEven(truncated, numerator % divisor, divisor);
    return true;
}

// The same as scaledExact for any exponent and scale, with big whole
// numbers: significand × 2^binaryExponent × 10^scale as numerator over
// denominator, false when the quotient is 2^64 or more.
bool scaledBig(std::uint64_t significand, int binaryExponent, int scale, std::uint64_t& rounded,
               Uint128& truncated) {
    BigUint numerator(significand);
    BigUint denominator(1);
    if (scale >= 0)
        numerator.multiplyByPowerOfFive(scale);
    else
        denominator.multiplyByPowerOfFive(-scale);
    const long long twos = static_cast<long long>(binaryExponent) + scale;
    if (twos >= 0)
        numerator.shiftLeft(twos);
    else
        denominator.shiftLeft(-twos);
    if (!BigUint::quotientFits64(numerator, denominator)) return false;
    BigUint remainder;
    const std::uint64_t quotient = BigUint::shortQuotient(numerator, denominator, remainder);
    const int order = BigUint::compareDoubled(remainder, denominator);
    truncated = quotient;
    rounded = quotient + ((order > 0 || (order == 0 && (quotient & 1) != 0)) ? 1 : 0);
    return true;
}

struct Decimal {
    std::uint64_t digits = 0;  // `precision` digits: 10^(p-1) <= digits < 10^p
    int exponent = 0;          // K: value = 0.d1d2…dp × 10^K
};

// The K of |x| = significand × 2^binaryExponent before rounding to digits,
// or one less: log10 |x| lies in [(b + 63) log10 2, (b + 64) log10 2).
// floor(n log10 2) comes from log10 2 × 2^40 in integers; for the |n| below
// 17000 that occur, n log10 2 is never within 10^-5 of a whole number, far
// more than the constant's error of 2^-41 × 17000.
int estimatedDecimalExponent(int binaryExponent) {
    constexpr long long kLog10TwoTimes2To40 = 330985980542LL;
    const long long scaled = (binaryExponent + 63LL) * kLog10TwoTimes2To40;
    constexpr long long kOne = 1LL << 40;
    const long long floor = scaled >= 0 ? scaled / kOne : -((-scaled + kOne - 1) / kOne);
    return static_cast<int>(floor) + 1;
}

// |x| rounded to `precision` significant digits, ties to even, exactly: in
// 128-bit integers where they hold the numbers, else in big ones.
Decimal toDecimal(std::uint64_t significand, int binaryExponent, int precision) {
    const std::uint64_t low = kPowerOfTen64[precision - 1];
    const std::uint64_t high = kPowerOfTen64[precision];
    int k = estimatedDecimalExponent(binaryExponent);
    for (;;) {
        std::uint64_t rounded = 0;
        Uint128 truncated = 0;
        if (!scaledExact(significand, binaryExponent, precision - k, rounded, truncated) &&
            !scaledBig(significand, binaryExponent, precision - k, rounded, truncated)) {
            ++k;  // the quotient has more than 64 bits
            continue;
        }
        if (truncated >= high) {
            ++k;
            continue;
        }
        if (truncated < low) {
            --k;
            continue;
        }
        if (rounded == high) return {low, k + 1};  // carried out of the first digit
        return {rounded, k};
    }
}

std::u16string zeroText(int decimals, char16_t separator) {
    std::u16string text(1, u'0');
    if (decimals > 0) {
        text += separator;
        text.append(static_cast<std::size_t>(decimals), u'0');
    }
    return text;
}

}  // namespace

std::u16string writeNumber(Extended x, int decimals, const NumberFormat& format, int precision) {
    if (precision < 2) precision = 2;
    if (precision > kMaxPrecision) precision = kMaxPrecision;
    if (decimals < 0) decimals = 0;
    const char16_t separator = format.decimalSeparator;

    const std::uint64_t significand = x.significand();
    const bool negative = x.isNegative();
    const int biased = x.biasedExponent();
    const bool integerBit = (significand >> 63) != 0;

    if (biased == 0x7FFF) {
        if (integerBit && (significand << 1) == 0) return negative ? u"-INF" : u"INF";
        return u"NAN";
    }
    if (biased == 0) return zeroText(decimals, separator);  // zero, denormal, pseudo-denormal
    if (!integerBit) return u"NAN";                         // unnormal

    const int binaryExponent = biased - Extended::kBias - 63;
    // At most K = estimate + 2 digits before the point (one more from
    // rounding to `precision` digits): below that every digit is cut.
    if (estimatedDecimalExponent(binaryExponent) + 2 + decimals < 0)
        return zeroText(decimals, separator);
    const Decimal d = toDecimal(significand, binaryExponent, precision);

    // Digits d1..dp as characters; then cut at the last decimal.
    char digits[kMaxPrecision + 1];
    std::uint64_t rest = d.digits;
    for (int j = precision - 1; j >= 0; --j) {
        digits[j] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    int count = precision;
    int k = d.exponent;
    const int n = k + decimals;  // significant digits up to the last decimal
    if (n < 0) return zeroText(decimals, separator);
    if (n < precision) {
        const bool roundUp = digits[n] >= '5';
        count = n;
        if (roundUp) {
            int j = n - 1;
            while (j >= 0 && digits[j] == '9') --j;
            if (j < 0) {  // carry out of d1 (or n == 0): the single digit 1
                digits[0] = '1';
                count = 1;
                ++k;
            } else {
                ++digits[j];
                count = j + 1;
            }
        }
        if (count == 0) return zeroText(decimals, separator);
    }
    while (count > 0 && digits[count - 1] == '0') --count;
    if (count == 0) return zeroText(decimals, separator);

    std::u16string text;
    text.reserve(static_cast<std::size_t>(32 + decimals + (k > 0 ? k : 0)));
    if (negative) text += u'-';

    if (k > precision) {  // scientific form
        text += static_cast<char16_t>(digits[0]);
        if (count > 1) {
            text += separator;
            for (int j = 1; j < count; ++j) text += static_cast<char16_t>(digits[j]);
        }
        text += u'E';
        std::u16string exponent = wholeNumberText(k - 1);
        if (decimals <= 4 && static_cast<int>(exponent.size()) < decimals)
            text.append(static_cast<std::size_t>(decimals) - exponent.size(), u'0');
        text += exponent;
        return text;
    }

    const auto digitAt = [&](int j) -> char16_t {  // j counts from 0 = d1
        return j >= 0 && j < count ? static_cast<char16_t>(digits[j]) : u'0';
    };
    if (k <= 0) {
        text += u'0';
    } else {
        for (int j = 0; j < k; ++j) text += digitAt(j);
    }
    if (decimals > 0) {
        text += separator;
        for (int j = 0; j < decimals; ++j) text += digitAt(k + j);
    }
    return text;
}

std::u16string wholeNumberText(long long value) {
    char16_t buffer[24];
    int pos = 24;
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    do {
        buffer[--pos] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) buffer[--pos] = u'-';
    return std::u16string(buffer + pos, buffer + 24);
}

}  // namespace rtl
