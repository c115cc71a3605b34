// Writing a number: any 80-bit pattern with any number of decimals from 0 to
// 18, including the encodings arithmetic never produces (unnormals,
// pseudo-denormals, pseudo-infinities, pseudo-NaNs).
//
// Input: 10 bytes of the value (significand, then sign and exponent, least
// significant byte first, as the x87 unit stores it), one byte for the
// decimals, one for the separator. Every pattern gives a text of the
// documented shape. On x86-64 the text is also built independently from the
// C library's exact conversion, snprintf("%.17Le") of the same long double,
// by the documented rules (cut at the last decimal, half away from zero,
// scientific from 10^18 on), and must be the same, character for character;
// and a finite value below 10^18 written with D decimals reads back to
// within half a unit of the D-th decimal plus one unit of its 18th
// significant digit (the two roundings), plus the rounding of the reading.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "rtl/errors.h"
#include "rtl/number_text.h"

namespace {

using rtl::Extended;

std::string describe(std::uint16_t signAndExponent, std::uint64_t significand, int decimals) {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "exponent word 0x%04X significand 0x%016llX decimals %d",
                  static_cast<unsigned>(signAndExponent),
                  static_cast<unsigned long long>(significand), decimals);
    return buffer;
}

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// -? digits, then the separator and exactly `decimals` digits when decimals > 0;
// no leading zero unless the integer part is 0; no minus before a zero.
bool isFixedText(const std::u16string& text, int decimals, char16_t separator) {
    std::size_t i = 0;
    const bool minus = !text.empty() && text[0] == u'-';
    if (minus) ++i;
    const std::size_t integerStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    const std::size_t integerDigits = i - integerStart;
    if (integerDigits == 0) return false;
    if (integerDigits > 1 && text[integerStart] == u'0') return false;
    bool nonZero = false;
    for (std::size_t j = integerStart; j < i; ++j) nonZero = nonZero || text[j] != u'0';
    if (decimals > 0) {
        if (i >= text.size() || text[i] != separator) return false;
        ++i;
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) {
            nonZero = nonZero || text[i] != u'0';
            ++i;
        }
        if (i - start != static_cast<std::size_t>(decimals)) return false;
    }
    if (minus && !nonZero) return false;
    return i == text.size();
}

// -? d [separator digits without a trailing zero] E exponent; the exponent
// is filled up with leading zeros to `decimals` digits when decimals <= 4.
bool isScientificText(const std::u16string& text, int decimals, char16_t separator) {
    std::size_t i = 0;
    if (!text.empty() && text[0] == u'-') ++i;
    if (i >= text.size() || !isDigit(text[i]) || text[i] == u'0') return false;
    ++i;
    if (i < text.size() && text[i] == separator) {
        ++i;
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == start || i - start > 17 || text[i - 1] == u'0') return false;
    }
    if (i >= text.size() || text[i] != u'E') return false;
    ++i;
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == start || i != text.size()) return false;
    const std::size_t digits = i - start;
    return text[start] != u'0' || (decimals <= 4 && digits == static_cast<std::size_t>(decimals));
}

#if defined(__x86_64__)

long double toLongDouble(Extended x) {
    long double value = 0;
    const std::uint64_t significand = x.significand();
    const std::uint16_t signAndExponent = x.signAndExponent();
    std::memcpy(&value, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signAndExponent, 2);
    return value;
}

long double powerOfTen(int k) { return std::pow(10.0L, static_cast<long double>(k)); }

// The exponent of the leading decimal digit of |x| > 0.
int decimalExponent(long double magnitude) {
    int e = static_cast<int>(std::floor(std::log10(magnitude)));
    while (powerOfTen(e + 1) <= magnitude) ++e;
    while (powerOfTen(e) > magnitude) --e;
    return e;
}

std::string zeroText(int decimals, char separator) {
    return decimals > 0 ? "0" + std::string(1, separator) +
                              std::string(static_cast<std::size_t>(decimals), '0')
                        : "0";
}

// The text of a finite non-zero value by the documented rules, from the
// C library's 18 significant digits (exact, ties to even).
std::string referenceText(long double value, int decimals, char separator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    std::string digits = std::string(1, buffer[0]) + std::string(buffer + 2, 17);
    int k = std::atoi(buffer + 20) + 1;  // digits before the point
    const int n = k + decimals;
    if (n < 0) return zeroText(decimals, separator);
    std::size_t count = 18;
    if (n < 18) {
        count = static_cast<std::size_t>(n);
        if (digits[count] >= '5') {  // half away from zero, with carry
            std::size_t j = count;
            while (j > 0 && digits[j - 1] == '9') --j;
            if (j == 0) {
                digits[0] = '1';
                count = 1;
                ++k;
            } else {
                ++digits[j - 1];
                count = j;
            }
        }
    }
    while (count > 0 && digits[count - 1] == '0') --count;
    if (count == 0) return zeroText(decimals, separator);
    digits.resize(count);

    std::string text = value < 0 ? "-" : "";
    if (k > 18) {
        text += digits[0];
        if (count > 1) text += separator + digits.substr(1);
        std::string exponent = std::to_string(k - 1);
        if (decimals <= 4 && static_cast<int>(exponent.size()) < decimals)
            exponent.insert(0, static_cast<std::size_t>(decimals) - exponent.size(), '0');
        return text + "E" + exponent;
    }
    const auto digitAt = [&](int j) {
        return j >= 0 && j < static_cast<int>(count) ? digits[static_cast<std::size_t>(j)] : '0';
    };
    if (k <= 0) {
        text += '0';
    } else {
        for (int j = 0; j < k; ++j) text += digitAt(j);
    }
    if (decimals > 0) {
        text += separator;
        for (int j = 0; j < decimals; ++j) text += digitAt(k + j);
    }
    return text;
}

#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i) significand = significand << 8 | data[i];
    const auto signAndExponent = static_cast<std::uint16_t>(data[8] | data[9] << 8);
    const int decimals = data[10] % 19;
    const char16_t separator = (data[11] & 1) ? u'.' : u',';
    const rtl::NumberFormat format{separator};
    const Extended x = Extended::fromBits(signAndExponent, significand);

    const std::u16string text = rtl::writeNumber(x, decimals, format, 20);
    const std::string shown = rtl::toUtf8(text);
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "write_number: %s\n  %s\n  text: '%s'\n", what,
                     describe(signAndExponent, significand, decimals).c_str(), shown.c_str());
        std::abort();
    };

    const bool negative = (signAndExponent & 0x8000) != 0;
    const int biased = signAndExponent & 0x7FFF;
    const bool integerBit = (significand >> 63) != 0;
    if (biased == 0x7FFF) {  // infinities; NaNs, pseudo-infinities and pseudo-NaNs
        const bool infinity = integerBit && (significand << 1) == 0;
        const char* expected = infinity ? (negative ? "-INF" : "INF") : "NAN";
        if (shown != expected) fail("wrong text for an infinity or NaN encoding");
        return 0;
    }
    if (biased != 0 && !integerBit) {  // unnormal
        if (shown != "NAN") fail("an unnormal is not written as NAN");
        return 0;
    }
    if (biased == 0) {  // zero, denormal, pseudo-denormal
        if (text != rtl::writeNumber(Extended(), decimals, format, 20)) fail("not written as zero");
        return 0;
    }

    const Extended magnitude = negative ? -x : x;
    const bool fixed = isFixedText(text, decimals, separator);
    if (!fixed && !isScientificText(text, decimals, separator))
        fail("neither fixed nor scientific form");
    if (magnitude < Extended(1e18)) {
        // Below 10^18 the fixed form, unless 18 digits round it up to 10^18.
        if (!fixed) {
            const std::string unsignedText = shown.substr(negative ? 1 : 0);
            const std::size_t exponentStart = unsignedText.find_first_not_of('0', 2);
            if (unsignedText.rfind("1E", 0) != 0 || exponentStart == std::string::npos ||
                unsignedText.substr(exponentStart) != "18")
                fail("scientific below 10^18, but not 1E18");
        }
    } else if (fixed) {
        fail("fixed form from 10^18 on");
    }

#if defined(__x86_64__)
    const long double value = toLongDouble(x);
    if (shown != referenceText(value, decimals, static_cast<char>(separator)))
        fail("not the text the C library's digits give");

    const long double absolute = std::fabs(value);
    if (absolute >= 1e4900L) return 0;  // reading back may overflow near the largest value
    Extended read;
    if (!rtl::tryReadNumber(text, format, read)) fail("the text does not read back");
    const long double back = toLongDouble(read);
    long double allowed = powerOfTen(decimalExponent(absolute) - 17);
    if (absolute < 1e18L) allowed += powerOfTen(-decimals) / 2;
    // The reading back rounds once more, by at most half an ulp of the result.
    allowed += std::fabs(back) * 0x1p-63L + absolute * 0x1p-62L;
    if (!(std::fabs(back - value) <= allowed)) fail("the text read back is too far from the value");
#endif
    return 0;
}
