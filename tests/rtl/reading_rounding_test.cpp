// Reading a number is correctly rounded everywhere: the C library's strtold
// (x86-64: the x87 format, correctly rounded, with gradual underflow) is the
// reference, for texts within 19 digits and 10^±27 and far beyond them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "rtl/number_text.h"

namespace {

std::string bitsOf(long double x) {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::memcpy(&significand, &x, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&x) + 8, 2);
    char text[32];
    std::snprintf(text, sizeof text, "0x%04X:%016llX", static_cast<unsigned>(signAndExponent),
                  static_cast<unsigned long long>(significand));
    return text;
}

std::string bitsOf(rtl::Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%04X:%016llX", static_cast<unsigned>(x.signAndExponent()),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

// The text with a full stop is read by strtold; with a comma by the program.
void expectSameAsStrtold(const std::string& text) {
    std::u16string wide(text.begin(), text.end());
    for (char16_t& c : wide) {
        if (c == u'.') c = u',';
    }
    const long double reference = std::strtold(text.c_str(), nullptr);
    rtl::Extended read;
    const bool accepted = rtl::tryReadNumber(wide, rtl::NumberFormat{u','}, read);
    if (__builtin_isinf(reference)) {
        EXPECT_FALSE(accepted) << text << " is beyond the extended range";
        return;
    }
    ASSERT_TRUE(accepted) << text;
    EXPECT_EQ(bitsOf(read), bitsOf(reference)) << text;
}

TEST(ReadingRounding, EdgesOfTheExactRange) {
    // The texts packed, not one per line:
    // clang-format off
    for (const char* text :
         {"1", "0.1", "0.3", "2.675", "9.80665", "27.77777778", "9999999999999999999",
          "9999999999999999999e27", "9999999999999999999e-27", "1e27", "1e-27", "1e-19",
          "0.000000000000000000000000001", "5e-27", "0.5e-26",
          "9223372036854775808", "9223372036854775807", "9223372036854775809e3",
          "4611686018427387904.5", "3.6", "-3.6", "1234567890123456789e-27",
          "1234567890123456789e27", "7450580596923828125e-27", "1844674407370955161.5"}) {
        // clang-format on
        SCOPED_TRACE(text);
        expectSameAsStrtold(text);
    }
}

TEST(ReadingRounding, BeyondTheExactRange) {
    // The texts packed, not one per line:
    // clang-format off
    for (const char* text :
         {"1e28", "1e-28", "1e4932", "1.18973149535723176502e4932", "1.18973149535723176508e4932",
          "1.18973149535723176509e4932", "1e-4932", "3.36210314311209350626e-4932",
          "3.6451995318824746025e-4951", "1.8225997659412373012e-4951", "1.8225997659412373013e-4951",
          "1e-4951", "5e-4952", "12345678901234567890123456789", "0.1000000000000000000000000001",
          "18446744073709551615.5", "18446744073709551616.5", "18446744073709551617.5",
          "2.2250738585072014e-308", "4.9406564584124654e-324", "1.7976931348623157e308",
          "9.80665000000000000000000000000000000000000000001", "1e499", "1e-499", "1e-500",
          "123456789e-4999"}) {
        // clang-format on
        SCOPED_TRACE(text);
        expectSameAsStrtold(text);
    }
}

TEST(ReadingRounding, TwentyToThirtySevenDigits) {
    // A whole number of up to 37 digits scaled by at most 10^27 either way
    // is read in 64- and 128-bit integers: ties and near-ties at the 64th
    // bit (2^64 + 1 and + 3 lie halfway), the longest mantissas, the
    // largest powers, and one digit or one power more.
    // clang-format off
    for (const char* text :
         {"18446744073709551617", "18446744073709551619", "18446744073709551617.0000000000000001",
          "18446744073709551616.9999999999999999", "1844674407370955161.7", "184467440737095516.17e2",
          "36893488147419103234", "36893488147419103235", "36893488147419103237",
          "9999999999999999999.9", "1000000000000000000.1", "10000000000000000001e-27",
          "1234567890123456789012345678901234567", "1234567890123456789012345678901234567e27",
          "1234567890123456789012345678901234567e-27", "1234567890123456789012345678901234567e28",
          "1234567890123456789012345678901234567e-28", "12345678901234567890123456789012345678",
          "12345678901234567890123456789012345678e-27", "99999999999999999999999999999999999999",
          "0.99999999999999999999999999999999999999", "3.14159265358979323846264338327950288"}) {
        // clang-format on
        SCOPED_TRACE(text);
        expectSameAsStrtold(text);
    }
}

TEST(ReadingRounding, TheLargestNumbersFormed) {
    // A whole number of 4933 digits, just below the one that overflows by
    // itself, divided by the largest powers of five reading ever forms
    // (5^9880 ... 5^9885; from 5^9886 on the bit lengths alone give zero),
    // and the same digits multiplied up to and beyond the range.
    const std::string digits = "11" + std::string(4930, '7') + "3";
    for (int power = -9886; power <= -9878; ++power) {
        SCOPED_TRACE(power);
        expectSameAsStrtold(digits.substr(0, 46) + "." + digits.substr(46) + "e" +
                            std::to_string(power + 4887));  // 4887 digits after the point
    }
    expectSameAsStrtold(digits);
    expectSameAsStrtold(digits + "e-4999");
    expectSameAsStrtold(digits.substr(0, 1) + "." + digits.substr(1) + "e-4999");
    // Long runs of zeros before the last digits: W starts at its first
    // digit that is not zero beyond the 19th, scaled by the zeros before it.
    for (const std::string& zeros :
         {std::string(4931, '0'), std::string(37, '0') + "5" + std::string(4893, '0')}) {
        const std::string text = "1" + zeros + "1";
        expectSameAsStrtold(text);
        expectSameAsStrtold(text + "e-4999");
        expectSameAsStrtold("1." + zeros + "1e-4932");
        expectSameAsStrtold("1." + zeros.substr(0, 60) + "1");
    }
    for (const char* text : {"1e4932", "1e4933", "1.1897314953572317650e4932", "5e-4951"}) {
        SCOPED_TRACE(text);
        expectSameAsStrtold(text);
    }
}

// Random texts: `digits` significant digits with the separator somewhere,
// scaled by a power of ten drawn from [lowPower, highPower].
void randomTexts(std::uint64_t seed, int count, int maxDigits, int lowPower, int highPower,
                 int minDigits = 1) {
    std::mt19937_64 random(seed);
    for (int n = 0; n < count; ++n) {
        const int digits =
            minDigits +
            static_cast<int>(random() % static_cast<std::uint64_t>(maxDigits - minDigits + 1));
        std::string mantissa;
        for (int i = 0; i < digits; ++i) mantissa += static_cast<char>('0' + random() % 10);
        if (mantissa[0] == '0') mantissa[0] = '1';
        // Long runs of zeros or nines make ties and near-ties.
        if (random() % 4 == 0 && digits > 3) {
            const char fill = random() % 2 == 0 ? '0' : '9';
            for (int i = 2 + static_cast<int>(random() % 3); i < digits; ++i) mantissa[i] = fill;
            if (random() % 2 == 0) mantissa.back() = static_cast<char>('1' + random() % 9);
        }
        const int point = static_cast<int>(random() % static_cast<std::uint64_t>(digits + 1));
        std::string text = (random() % 3 == 0 ? "-" : "") + mantissa.substr(0, point) + "." +
                           mantissa.substr(point);
        const int fraction = digits - point;
        const int power =
            lowPower +
            static_cast<int>(random() % static_cast<std::uint64_t>(highPower - lowPower + 1));
        const int exponent = power + fraction;
        if (exponent <= -5000 || exponent >= 5000) continue;  // the exponent stops at 500
        text += "e" + std::to_string(exponent);
        expectSameAsStrtold(text);
        if (testing::Test::HasFailure()) break;
    }
}

TEST(ReadingRounding, RandomTextsWithinTheExactRange) {
    randomTexts(20261215, 200000, 19, -27, 27);
}

TEST(ReadingRounding, RandomTextsOfTwentyToThirtyEightDigits) {
    randomTexts(20261220, 100000, 38, -27, 27, 20);
}

TEST(ReadingRounding, RandomTextsWithLargePowers) { randomTexts(20261216, 30000, 19, -4999, 4950); }

TEST(ReadingRounding, RandomTextsWithLongMantissas) { randomTexts(20261217, 20000, 60, -100, 100); }

TEST(ReadingRounding, RandomTextsNearTheEndsOfTheRange) {
    randomTexts(20261218, 5000, 40, 4880, 4932);
    randomTexts(20261219, 5000, 40, -4999, -4900);
}

}  // namespace
