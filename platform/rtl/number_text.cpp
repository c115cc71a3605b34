#include "number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "errors.h"

namespace rtl {

namespace {

__extension__ typedef unsigned __int128 Uint128;

// 10^0 .. 10^27 are exact in the extended format (5^27 < 2^64).
constexpr int kMaxExactPower = 27;
constexpr Extended kExactPowerOfTen[kMaxExactPower + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};

constexpr int kExponentStop = 500;
constexpr int kKeptDigits = 19;  // every 19-digit whole number fits 64 bits

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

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
    7450580596923828125ULL};

int bitLength(std::uint64_t x) { return x == 0 ? 0 : 64 - __builtin_clzll(x); }

int bitLength(Uint128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? 64 + bitLength(high) : bitLength(static_cast<std::uint64_t>(x));
}

// The extended value significand × 2^binaryExponent, for a significand with
// its top bit set and an exponent well inside the normal range.
Extended extendedFromParts(std::uint64_t significand, int binaryExponent) {
    Extended x = 0;
    const auto signAndExponent = static_cast<std::uint16_t>(binaryExponent + 63 + 16383);
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signAndExponent, 2);
    return x;
}

// whole × 10^power for 0 < whole < 2^64 and |power| <= 27, rounded once to
// nearest with ties to even: exactly what one extended multiplication or
// division by the exact power of ten gives, but computed with integers, so
// no flag of the floating-point unit is raised (clearing an inexact flag
// costs more than the whole reading). 10^power = 5^power × 2^power.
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

// mantissa × 10^power, rounded once where both factors are exact.
Extended scaleByPowerOfTen(Extended mantissa, long long power) {
    if (mantissa == 0) return mantissa;
    if (power >= 0 && power <= kMaxExactPower) return mantissa * kExactPowerOfTen[power];
    if (power < 0 && power >= -kMaxExactPower) return mantissa / kExactPowerOfTen[-power];
    // Far outside the exact range: the result is left to extended arithmetic,
    // in steps small enough that no power of ten itself overflows.
    constexpr long long kStep = 4000;
    while (power > kStep && std::isfinite(mantissa)) {
        mantissa *= 1e4000L;
        power -= kStep;
    }
    while (power < -kStep && mantissa != 0) {
        mantissa /= 1e4000L;
        power += kStep;
    }
    const Extended factor = std::pow(10.0L, static_cast<Extended>(power < 0 ? -power : power));
    return power < 0 ? mantissa / factor : mantissa * factor;
}

// The digits of the mantissa beyond the first 19 significant ones, when one
// of them is not zero: the whole number is then accumulated digit by digit
// (value × 10 + digit) in extended arithmetic.
Extended accumulateLongMantissa(std::u16string_view mantissa) {
    Extended value = 0;
    for (const char16_t c : mantissa) {
        if (isDigit(c)) value = value * 10 + (c - u'0');
    }
    return value;
}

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
    // number; leading zeros are not significant.
    const std::size_t mantissaStart = i;
    std::uint64_t kept = 0;         // the first 19 significant digits
    int significant = 0;            // significant digits seen so far
    long long droppedDigits = 0;    // significant digits beyond the 19 kept
    bool droppedNonZero = false;
    long long fractionDigits = 0;
    bool sawSeparator = false;
    bool sawDigit = false;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        if (isDigit(c)) {
            sawDigit = true;
            if (sawSeparator) ++fractionDigits;
            if (significant == 0 && c == u'0') continue;
            if (significant < kKeptDigits) {
                kept = kept * 10 + static_cast<unsigned>(c - u'0');
                ++significant;
            } else {
                ++droppedDigits;
                droppedNonZero = droppedNonZero || c != u'0';
            }
        } else if (c == separator && !sawSeparator) {
            sawSeparator = true;
        } else {
            break;
        }
    }
    if (!sawDigit && !sawSeparator) return false;
    const std::u16string_view mantissa = text.substr(mantissaStart, i - mantissaStart);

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

    Extended magnitude;
    if (droppedNonZero) {
        magnitude = scaleByPowerOfTen(accumulateLongMantissa(mantissa), exponent - fractionDigits);
    } else {
        const long long power = exponent - fractionDigits + droppedDigits;
        if (kept != 0 && power >= -kMaxExactPower && power <= kMaxExactPower) {
            magnitude = scaleWholeNumber(kept, static_cast<int>(power));
        } else {
            magnitude = scaleByPowerOfTen(static_cast<Extended>(kept), power);
        }
    }
    if (!std::isfinite(magnitude)) return false;
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

bool tryReadNumber(std::u16string_view text, const NumberFormat& format, Extended& value) {
    const bool accepted = parse(text, format.decimalSeparator, value);
    clearExceptionFlags();
    return accepted;
}

Extended readNumber(std::u16string_view text, const NumberFormat& format) {
    Extended value = 0;
    if (!tryReadNumber(text, format, value)) throw InvalidFloatError(std::u16string(text));
    return value;
}

// ---------------------------------------------------------------------------
// Writing

namespace {

constexpr int kMaxPrecision = 18;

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
bool scaledExact(std::uint64_t significand, int binaryExponent, int scale,
                 std::uint64_t& rounded, Uint128& truncated) {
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

struct Decimal {
    std::uint64_t digits = 0;  // `precision` digits: 10^(p-1) <= digits < 10^p
    int exponent = 0;          // K: value = 0.d1d2…dp × 10^K
};

// |x| rounded to `precision` significant digits, ties to even.
Decimal toDecimal(std::uint64_t significand, int binaryExponent, int precision) {
    const std::uint64_t low = kPowerOfTen64[precision - 1];
    const std::uint64_t high = kPowerOfTen64[precision];
    // log10(|x|) lies in [(b + 63) log10 2, (b + 64) log10 2).
    int k = static_cast<int>(std::floor((binaryExponent + 63) * 0.30102999566398119521)) + 1;
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::uint64_t rounded = 0;
        Uint128 truncated = 0;
        if (!scaledExact(significand, binaryExponent, precision - k, rounded, truncated)) break;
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
    // Outside what 128 bits hold exactly: the C library's conversion is exact
    // and rounds ties to even in the default rounding mode.
    Extended magnitude = std::ldexp(static_cast<Extended>(significand), binaryExponent);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", precision - 1, magnitude);
    Decimal d;
    const char* p = buffer;
    for (; *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9') d.digits = d.digits * 10 + static_cast<unsigned>(*p - '0');
    }
    d.exponent = std::atoi(p + 1) + 1;
    return d;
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
    const char16_t separator = format.decimalSeparator;
    if (precision < 2) precision = 2;
    if (precision > kMaxPrecision) precision = kMaxPrecision;
    if (decimals < 0) decimals = 0;

    std::uint64_t significand;
    std::uint16_t signAndExponent;
    static_assert(sizeof(Extended) >= 10, "extended holds 80 bits");
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    const bool negative = (signAndExponent & 0x8000) != 0;
    const int biased = signAndExponent & 0x7FFF;
    const bool integerBit = (significand >> 63) != 0;

    if (biased == 0x7FFF) {
        if (integerBit && (significand << 1) == 0) return negative ? u"-INF" : u"INF";
        return u"NAN";
    }
    if (biased == 0) return zeroText(decimals, separator);  // zero, denormal, pseudo-denormal
    if (!integerBit) return u"NAN";                         // unnormal

    const Decimal d = toDecimal(significand, biased - 16383 - 63, precision);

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
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        buffer[--pos] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) buffer[--pos] = u'-';
    return std::u16string(buffer + pos, buffer + 24);
}

}  // namespace rtl
