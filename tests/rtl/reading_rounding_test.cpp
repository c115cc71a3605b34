// Reading a number is correctly rounded wherever the text has at most 19
// significant digits and the power of ten is at most 10^27 either way; the C
// library's strtold is correctly rounded everywhere and is the reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "rtl/number_text.h"

namespace {

void expectSameAsStrtold(const std::string& text) {
    std::u16string wide(text.begin(), text.end());
    for (char16_t& c : wide) {
        if (c == u'.') c = u',';
    }
    const rtl::Extended read = rtl::readNumber(wide, rtl::NumberFormat{u','});
    const rtl::Extended reference = std::strtold(text.c_str(), nullptr);
    EXPECT_EQ(std::memcmp(&read, &reference, 10), 0)
        << text << ": " << static_cast<double>(read) << " against " << static_cast<double>(reference);
}

TEST(ReadingRounding, EdgesOfTheExactRange) {
    for (const char* text :
         {"1", "0.1", "0.3", "2.675", "9.80665", "27.77777778", "9999999999999999999",
          "9999999999999999999e27", "9999999999999999999e-27", "1e27", "1e-27", "1e-19",
          "0.000000000000000000000000001", "5e-27", "0.5e-26",
          "9223372036854775808", "9223372036854775807", "9223372036854775809e3",
          "4611686018427387904.5", "3.6", "-3.6", "1234567890123456789e-27",
          "1234567890123456789e27", "7450580596923828125e-27", "1844674407370955161.5"}) {
        SCOPED_TRACE(text);
        expectSameAsStrtold(text);
    }
}

TEST(ReadingRounding, RandomTextsWithinTheExactRange) {
    std::mt19937_64 random(20261215);
    for (int n = 0; n < 200000; ++n) {
        const int digits = 1 + static_cast<int>(random() % 19);
        std::string mantissa;
        for (int i = 0; i < digits; ++i) mantissa += static_cast<char>('0' + random() % 10);
        if (mantissa[0] == '0') mantissa[0] = '1';
        const int point = static_cast<int>(random() % (digits + 1));
        std::string text = (random() % 3 == 0 ? "-" : "") + mantissa.substr(0, point) + "." +
                           mantissa.substr(point);
        // The power of ten the digits are scaled by stays within 10^-27 .. 10^27.
        const int fraction = digits - point;
        const int exponent = static_cast<int>(random() % 55) - 27 + fraction;
        if (exponent - fraction < -27 || exponent - fraction > 27) continue;
        text += "e" + std::to_string(exponent);
        expectSameAsStrtold(text);
        if (HasFailure()) break;
    }
}

}  // namespace
