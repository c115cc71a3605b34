// Writing a number: any 80-bit pattern with any number of decimals from 0 to
// 18, including the encodings arithmetic never produces (unnormals,
// pseudo-denormals, pseudo-infinities, pseudo-NaNs).
//
// Input: 10 bytes of the value (significand, then sign and exponent, as the
// x87 unit stores it), one byte for the decimals, one for the separator.
// Every pattern gives a text of the documented shape. A finite value below
// 10^18 written with D decimals reads back to within half a unit of the D-th
// decimal plus one unit of its 18th significant digit (the two roundings),
// plus the rounding of the reading itself.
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

Extended powerOfTen(int k) { return std::pow(10.0L, static_cast<Extended>(k)); }

// The exponent of the leading decimal digit of |x| > 0.
int decimalExponent(Extended magnitude) {
    int e = static_cast<int>(std::floor(std::log10(magnitude)));
    while (powerOfTen(e + 1) <= magnitude) ++e;
    while (powerOfTen(e) > magnitude) --e;
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 12) return 0;
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, data, 8);
    std::memcpy(&signAndExponent, data + 8, 2);
    const int decimals = data[10] % 19;
    const char16_t separator = (data[11] & 1) ? u'.' : u',';
    const rtl::NumberFormat format{separator};

    Extended x = 0;  // the 6 padding bytes of the object stay zero
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signAndExponent, 2);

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
        if (text != rtl::writeNumber(0.0L, decimals, format, 20)) fail("not written as zero");
        return 0;
    }

    const Extended magnitude = std::fabs(x);
    const bool fixed = isFixedText(text, decimals, separator);
    if (!fixed && !isScientificText(text, decimals, separator)) fail("neither fixed nor scientific form");
    if (magnitude < 1e18L) {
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
    if (magnitude >= 1e4900L) return 0;  // reading back may overflow near the largest value

    Extended back;
    if (!rtl::tryReadNumber(text, format, back)) fail("the text does not read back");
    const Extended unit18 = powerOfTen(decimalExponent(magnitude) - 17);
    Extended allowed = unit18;
    if (magnitude < 1e18L) allowed += powerOfTen(-decimals) / 2;
    // The reading back rounds once more, by at most half an ulp of the result.
    allowed += std::fabs(back) * 0x1p-63L + std::fabs(x) * 0x1p-62L;
    if (!(std::fabs(back - x) <= allowed)) fail("the text read back is too far from the value");
    return 0;
}
