// Reading and writing numbers: golden tables of text -> value or message and
// value -> text.
#include "rtl/number_text.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <limits>

#include "rtl/errors.h"

namespace {

using rtl::Extended;
using rtl::readNumber;
using rtl::writeNumber;

constexpr rtl::NumberFormat kComma{u','};
constexpr rtl::NumberFormat kPoint{u'.'};

std::string utf8(const std::u16string& text) { return rtl::toUtf8(text); }

// ---------------------------------------------------------------------------
// Reading

struct ReadCase {
    const char16_t* text;
    Extended value;
};

class ReadAccepts : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadAccepts, GivesTheValue) {
    const ReadCase& c = GetParam();
    const Extended value = readNumber(c.text, kComma);
    EXPECT_EQ(value, c.value) << utf8(c.text);
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << utf8(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    CommaSeparator, ReadAccepts,
    testing::Values(ReadCase{u" 12,5 ", 12.5L}, ReadCase{u"   12,5", 12.5L},
                    ReadCase{u"+3", 3}, ReadCase{u"-3", -3}, ReadCase{u"1,5E3", 1500},
                    ReadCase{u"1,5e+3", 1500}, ReadCase{u"15e-1", 1.5L}, ReadCase{u"1E", 1},
                    ReadCase{u"1E+", 1}, ReadCase{u"1e-", 1}, ReadCase{u",", 0},
                    ReadCase{u"-,", -0.0L}, ReadCase{u"-0", -0.0L}, ReadCase{u",5", 0.5L},
                    ReadCase{u"5,", 5}, ReadCase{u"00012", 12}, ReadCase{u"1e0000000005", 100000},
                    ReadCase{u",E5", 0}, ReadCase{u"0,1", 0.1L}, ReadCase{u"2,675", 2.675L},
                    ReadCase{u"1e500", 1e500L}, ReadCase{u"1e999", 1e999L},
                    // 19 significant digits are kept exactly
                    ReadCase{u"9999999999999999999", 9999999999999999999.0L},
                    ReadCase{u"1234567890,123456789", 1234567890.123456789L},
                    ReadCase{u"0,0000000000000000000000000001", 1e-28L},
                    ReadCase{u"123456789012345678900000000", 1.234567890123456789e26L}));

TEST(ReadNumber, FullStopSeparator) {
    EXPECT_EQ(readNumber(u"1.02", kPoint), 1.02L);
    EXPECT_EQ(readNumber(u"12", kPoint), 12);
    EXPECT_THROW(readNumber(u"1,5", kPoint), rtl::EConvertError);
}

TEST(ReadNumber, ExactWithinNineteenDigitsAndTenToTheTwentySeven) {
    // A single rounding of an exact whole number by an exact power of ten:
    // the same as the compiler's correctly rounded literal.
    EXPECT_EQ(readNumber(u"1,234567890123456789e-8", kComma), 1.234567890123456789e-8L);
    EXPECT_EQ(readNumber(u"9,87654321e27", kComma), 9.87654321e27L);
    EXPECT_EQ(readNumber(u"0,3", kComma), 0.3L);
    EXPECT_EQ(readNumber(u"3,6", kComma), 3.6L);
}

class ReadRejects : public testing::TestWithParam<std::u16string> {};

TEST_P(ReadRejects, NamesTheWholeText) {
    const std::u16string text = GetParam();
    try {
        readNumber(text, kComma);
        FAIL() << "accepted " << utf8(text);
    } catch (const rtl::EConvertError& error) {
        EXPECT_EQ(error.message(), u"'" + text + u"' ist kein gültiger Gleitkommawert");
    }
}

INSTANTIATE_TEST_SUITE_P(
    CommaSeparator, ReadRejects,
    testing::Values(u"", u" ", u"   ", std::u16string(u"1\u0000", 2), u"1e-5000", u"1.5", u"- 5", u"1 e5", u"5 ,5", u"e5", u"1e10000",
                    u"1e4999", u"1,2,3", u"+", u"-", u"+-1", u"1e5,5", u"1e+-5", u"\t1",
                    u"1\u00A0", u"\u0663", u"\uFF15", u"%s%n%d", u"<b>1</b>", u"1\n",
                    u"12a", u"1ee5", u"0x10", u"inf", u"nan",
                    u"9999e4930"));  // beyond the extended range

TEST(ReadNumber, ExponentStopsAtFiveHundred) {
    // Digits are taken while the exponent is below 500.
    EXPECT_EQ(readNumber(u"1e499", kComma), 1e499L);
    EXPECT_EQ(readNumber(u"1e0499", kComma), 1e499L);
    EXPECT_THROW(readNumber(u"1e5000", kComma), rtl::EConvertError);  // 500 reached, then a digit
    EXPECT_EQ(readNumber(u"1e-500", kComma), 1e-500L);
}

TEST(ReadNumber, LongTexts) {
    // Many digits after the separator scale down, to a denormal or to zero.
    const Extended denormal = readNumber(u"0," + std::u16string(4939, u'0') + u"1", kComma);
    EXPECT_GT(denormal, 0);
    EXPECT_LT(denormal, std::numeric_limits<Extended>::min());
    EXPECT_EQ(readNumber(u"0," + std::u16string(100000, u'0') + u"1", kComma), 0);
    // The whole number of 5000 digits overflows before it is scaled: rejected.
    EXPECT_THROW(readNumber(std::u16string(5000, u'1') + u"e-499", kComma), rtl::EConvertError);
    const Extended big = readNumber(std::u16string(4000, u'1') + u"e-499", kComma);
    EXPECT_NEAR(static_cast<double>(big / 1.111111111111111111e3500L), 1.0, 1e-15);
}

TEST(ReadNumber, LeavesNoFaultFlag) {
    Extended value;
    EXPECT_FALSE(rtl::tryReadNumber(u"1e4999", kComma, value));
    EXPECT_TRUE(rtl::tryReadNumber(u"1e-4999", kComma, value));
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

// ---------------------------------------------------------------------------
// Writing

struct WriteCase {
    Extended value;
    int decimals;
    const char16_t* text;
};

class Writes : public testing::TestWithParam<WriteCase> {};

TEST_P(Writes, GivesTheText) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(utf8(writeNumber(c.value, c.decimals, kComma)), utf8(c.text))
        << static_cast<double>(c.value) << " with " << c.decimals;
}

INSTANTIATE_TEST_SUITE_P(
    CommaSeparator, Writes,
    testing::Values(
        WriteCase{0.125L, 2, u"0,13"},  // a half rounds away from zero
        WriteCase{-0.125L, 2, u"-0,13"}, WriteCase{1.0L / 3, 8, u"0,33333333"},
        WriteCase{2.0L / 3, 8, u"0,66666667"}, WriteCase{-0.004L, 2, u"0,00"},
        WriteCase{-0.006L, 2, u"-0,01"}, WriteCase{0, 8, u"0,00000000"},
        WriteCase{-0.0L, 8, u"0,00000000"}, WriteCase{0, 0, u"0"},
        WriteCase{999999999999999999.0L, 2, u"999999999999999999,00"},
        WriteCase{1e18L, 2, u"1E18"}, WriteCase{1.5e20L, 2, u"1,5E20"},
        WriteCase{-1.5e20L, 2, u"-1,5E20"}, WriteCase{1.5e20L, 3, u"1,5E020"},
        WriteCase{1.25e300L, 1, u"1,25E300"}, WriteCase{1e4000L, 2, u"1E4000"},
        WriteCase{1200, 2, u"1200,00"},  // no thousands separator
        WriteCase{1.02L, 2, u"1,02"}, WriteCase{0.008349L, 8, u"0,00834900"},
        WriteCase{39.41995L, 8, u"39,41995000"}, WriteCase{0.5L, 0, u"1"},
        WriteCase{0.4999L, 0, u"0"}, WriteCase{9.995L, 2, u"10,00"},  // carry
        WriteCase{0.0005L, 3, u"0,001"}, WriteCase{0.00049L, 3, u"0,000"},
        WriteCase{1e-300L, 2, u"0,00"}, WriteCase{123.456L, 1, u"123,5"},
        WriteCase{12345678901234567.0L, 0, u"12345678901234567"},
        // 18 significant digits, ties to even, before the decimals are cut
        WriteCase{0.1L, 18, u"0,100000000000000000"},
        WriteCase{123456789.123456789L, 18, u"123456789,123456789000000000"}));

TEST(WriteNumber, ExtendedAndDoubleRoundDifferently) {
    struct {
        const char16_t* text;
        const char* extended;
        const char* asDouble;
    } const cases[] = {{u"2,675", "2,68", "2,67"}, {u"0,995", "1,00", "0,99"}, {u"1,005", "1,01", "1,00"}};
    for (const auto& c : cases) {
        const Extended value = readNumber(c.text, kComma);
        EXPECT_EQ(utf8(writeNumber(value, 2, kComma)), c.extended) << utf8(c.text);
        EXPECT_EQ(utf8(writeNumber(static_cast<double>(value), 2, kComma)), c.asDouble) << utf8(c.text);
    }
}

TEST(WriteNumber, FullStopSeparatorAndRoundTrip) {
    EXPECT_EQ(utf8(writeNumber(1.02L, 2, kPoint)), "1.02");
    EXPECT_EQ(readNumber(writeNumber(1.02L, 2, kPoint), kPoint), 1.02L);
}

TEST(WriteNumber, SpecialValues) {
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_EQ(utf8(writeNumber(std::numeric_limits<Extended>::quiet_NaN(), 2, kComma)), "NAN");
    EXPECT_EQ(utf8(writeNumber(-std::numeric_limits<Extended>::quiet_NaN(), 2, kComma)), "NAN");
    EXPECT_EQ(utf8(writeNumber(inf, 2, kComma)), "INF");
    EXPECT_EQ(utf8(writeNumber(-inf, 2, kComma)), "-INF");
    EXPECT_EQ(utf8(writeNumber(std::numeric_limits<Extended>::denorm_min(), 2, kComma)), "0,00");
    EXPECT_EQ(utf8(writeNumber(std::numeric_limits<Extended>::max(), 0, kComma)),
              "1,18973149535723177E4932");
}

// Encodings the arithmetic never produces.
Extended fromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    Extended x = 0;
    std::memcpy(&x, &significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&x) + 8, &signAndExponent, 2);
    return x;
}

TEST(WriteNumber, UnusualEncodings) {
    EXPECT_EQ(utf8(writeNumber(fromBits(0x3FFF, 0x4000000000000000ULL), 2, kComma)), "NAN");  // unnormal
    EXPECT_EQ(utf8(writeNumber(fromBits(0x7FFF, 0), 2, kComma)), "NAN");  // pseudo-infinity
    EXPECT_EQ(utf8(writeNumber(fromBits(0x0000, 0x8000000000000000ULL), 2, kComma)), "0,00");  // pseudo-denormal
}

TEST(WriteNumber, PrecisionIsClampedToEighteen) {
    EXPECT_EQ(writeNumber(1.0L / 3, 20, kComma, 20), writeNumber(1.0L / 3, 20, kComma, 18));
    EXPECT_EQ(utf8(writeNumber(1.0L / 3, 20, kComma, 20)), "0,33333333333333333300");
    EXPECT_EQ(utf8(writeNumber(1.0L / 3, 4, kComma, 1)), "0,3300");  // at least 2 digits
}

TEST(WholeNumberText, DigitsOnly) {
    EXPECT_EQ(utf8(rtl::wholeNumberText(0)), "0");
    EXPECT_EQ(utf8(rtl::wholeNumberText(-1200)), "-1200");
    EXPECT_EQ(utf8(rtl::wholeNumberText(16457)), "16457");
    EXPECT_EQ(utf8(rtl::wholeNumberText(std::numeric_limits<long long>::min())), "-9223372036854775808");
    EXPECT_EQ(utf8(rtl::wholeNumberText(std::numeric_limits<long long>::max())), "9223372036854775807");
}

}  // namespace
