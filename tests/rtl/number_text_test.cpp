// Reading and writing numbers: golden tables of text -> value or message and
// value -> text. Values that no double holds are given by their bits (the
// extended value nearest the decimal; the same on every processor).
#include "rtl/number_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rtl/errors.h"

namespace {

using rtl::Extended;
using rtl::readNumber;
using rtl::writeNumber;

// The parameter tables below call nearest(), which reads with this format, so it has to be defined
// ahead of them.
const rtl::NumberFormat comma{u','};
const rtl::NumberFormat fullStop{u'.'};

// Converts to UTF-8 so that a failed expectation prints readable text.
std::string utf8(const std::u16string& text) { return rtl::toUtf8(text); }

// Gives sign and exponent as four hex digits, then the significand as sixteen. Comparing this text
// is stricter than ==: 0 starts with 0x0000 and -0.0 with 0x8000, although the two values compare
// equal.
std::string bitsOf(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%04X:%016llX", static_cast<unsigned>(x.signAndExponent()),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

// The extended value nearest a decimal text, as reading gives it (the
// reading tables above hold reading to the correctly rounded bits).
Extended nearest(const char16_t* text) { return readNumber(text, comma); }

// ---------------------------------------------------------------------------
// Reading

struct ReadCase {
    // A plain pointer ends at the first null character, so a text with an embedded null cannot be
    // a row here; ReadRejects takes std::u16string for that.
    const char16_t* text;
    // Rows give a plain literal only where a double or an integer holds the value exactly. For 0,1
    // a literal would bring the rounding of the double with it, so such rows give the bits.
    Extended value;
};

class ReadAccepts : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadAccepts, GivesTheValue) {
    const ReadCase& c = GetParam();
    // Comparing bits also checks the sign of zero, which the rows for "-," and "-0" depend on.
    EXPECT_EQ(bitsOf(readNumber(c.text, comma)), bitsOf(c.value)) << utf8(c.text);
}

// Above 2^64 neighbouring values are 2 apart. 2^64 + 1 lies between significands ending in 0 and 1
// and goes down to the even 0; 2^64 + 3 lies between 1 and 2 and goes up to the even 2. A further
// digit, as in 18446744073709551617,0000000000000001, breaks the tie upwards, so digits far behind
// the 64th bit still count. An exponent mark without digits reads as exponent 0, and a lone
// separator as zero.
INSTANTIATE_TEST_SUITE_P(
    CommaSeparator, ReadAccepts,
    testing::Values(
        ReadCase{u" 12,5 ", 12.5}, ReadCase{u"   12,5", 12.5}, ReadCase{u"+3", 3},
        ReadCase{u"-3", -3}, ReadCase{u"1,5E3", 1500}, ReadCase{u"1,5e+3", 1500},
        ReadCase{u"15e-1", 1.5}, ReadCase{u"1E", 1}, ReadCase{u"1E+", 1}, ReadCase{u"1e-", 1},
        ReadCase{u",", 0}, ReadCase{u"-,", -0.0}, ReadCase{u"-0", -0.0}, ReadCase{u",5", 0.5},
        ReadCase{u"5,", 5}, ReadCase{u"00012", 12}, ReadCase{u"1e0000000005", 100000},
        ReadCase{u",E5", 0}, ReadCase{u"0e600", 0}, ReadCase{u"-0e-600", -0.0},
        ReadCase{u"0,1", Extended::fromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
        ReadCase{u"2,675", Extended::fromBits(0x4000, 0xAB33333333333333)},
        ReadCase{u"1e500", Extended::fromBits(0x467B, 0xF9B2FF649B8695D7)},
        ReadCase{u"1e999", Extended::fromBits(0x4CF5, 0xC2D7C194B0FE2338)},
        // 19 significant digits are kept exactly
        ReadCase{u"9999999999999999999", 9999999999999999999ULL},
        ReadCase{u"1234567890,123456789", Extended::fromBits(0x401D, 0x932C05A43F35BA6E)},
        ReadCase{u"0,0000000000000000000000000001", Extended::fromBits(0x3FA1, 0xFD87B5F28300CA0E)},
        ReadCase{u"123456789012345678900000000", Extended::fromBits(0x4055, 0xCC3DFBE2B1E55059)},
        // beyond 19 digits and 10^27: still the nearest value
        ReadCase{u"0,10000000000000000000000000000000000000000001",
                 Extended::fromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD)},
        // ties at the 64th bit go to the even neighbour
        ReadCase{u"18446744073709551614,5", Extended::fromBits(0x403E, 0xFFFFFFFFFFFFFFFE)},
        ReadCase{u"18446744073709551615,5", Extended::fromBits(0x403F, 0x8000000000000000)},
        // 20 to 37 digits: 2^64 + 1 and 2^64 + 3 lie halfway, a little more
        // does not
        ReadCase{u"18446744073709551617", Extended::fromBits(0x403F, 0x8000000000000000)},
        ReadCase{u"18446744073709551619", Extended::fromBits(0x403F, 0x8000000000000002)},
        ReadCase{u"18446744073709551617,0000000000000001",
                 Extended::fromBits(0x403F, 0x8000000000000001)},
        ReadCase{u"1844674407370955161,7e1", Extended::fromBits(0x403F, 0x8000000000000000)},
        // the smallest denormal, and below half of it zero
        ReadCase{u"3,6e-4951", Extended::fromBits(0x0000, 0x0000000000000001)},
        ReadCase{u"-1e-4952", -0.0}));

TEST(ReadNumber, FullStopSeparator) {
    EXPECT_EQ(bitsOf(readNumber(u"1.02", fullStop)),
              bitsOf(Extended::fromBits(0x3FFF, 0x828F5C28F5C28F5C)));
    EXPECT_EQ(bitsOf(readNumber(u"12", fullStop)), bitsOf(12));
    // The separator of the format replaces the comma; the comma is not accepted beside it.
    EXPECT_THROW(readNumber(u"1,5", fullStop), rtl::EConvertError);
}

// Nineteen digits stay below 2^64, and 10^27 is 5^27 × 2^27 with 5^27 also below 2^64, so both
// operands fit a 64-bit significand. In the first row the 18 digits after the comma and the e-8
// add up to one division by 10^26.
TEST(ReadNumber, ExactWithinNineteenDigitsAndTenToTheTwentySeven) {
    // A single rounding of an exact whole number by an exact power of ten.
    const struct {
        const char16_t* text;
        Extended value;
    } cases[] = {{u"1,234567890123456789e-8", Extended::fromBits(0x3FE4, 0xD418DEB98D144A21)},
                 {u"9,87654321e27", Extended::fromBits(0x405B, 0xFF4D7B01F8B9AACD)},
                 {u"0,3", Extended::fromBits(0x3FFD, 0x999999999999999A)},
                 {u"3,6", Extended::fromBits(0x4000, 0xE666666666666666)}};
    for (const auto& c : cases)
        EXPECT_EQ(bitsOf(readNumber(c.text, comma)), bitsOf(c.value)) << utf8(c.text);
}

// The parameter is a std::u16string because its length lets a row be empty or contain a null
// character.
class ReadRejects : public testing::TestWithParam<std::u16string> {};

TEST_P(ReadRejects, NamesTheWholeText) {
    const std::u16string text = GetParam();
    try {
        readNumber(text, comma);
        // FAIL is reached only when nothing was thrown, and it leaves the test.
        FAIL() << "accepted " << utf8(text);
    } catch (const rtl::EConvertError& error) {
        // The message quotes the text unchanged, with its spaces, its null character and sequences
        // such as %s or <b>, which must not be interpreted on the way.
        EXPECT_EQ(error.message(), u"'" + text + u"' ist kein gültiger Gleitkommawert");
    }
}

// The explicit length 2 keeps the null character in the fourth row; without it the row would be
// "1", a valid number. Of white space only the plain space is skipped, so a tab, a line feed and a
// no-break space are rejected, as are digits outside ASCII. 1e-5000 is refused for the form of its
// exponent, while other tiny values read as zero.
INSTANTIATE_TEST_SUITE_P(CommaSeparator, ReadRejects,
                         testing::Values(u"", u" ", u"   ", std::u16string(u"1\u0000", 2),
                                         u"1e-5000", u"1.5", u"- 5", u"1 e5", u"5 ,5", u"e5",
                                         u"1e10000", u"1e4999", u"1,2,3", u"+", u"-", u"+-1",
                                         u"1e5,5", u"1e+-5", u"\t1", u"1\u00A0", u"\u0663",
                                         u"\uFF15", u"%s%n%d", u"<b>1</b>", u"1\n", u"12a", u"1ee5",
                                         u"0x10", u"inf", u"nan",
                                         u"9999e4930"));  // beyond the extended range

// The limit is tested before a digit is taken, so 4999 is the largest exponent: 499 is below 500
// and still takes a 9, but 500 takes nothing more.
TEST(ReadNumber, ExponentStopsAtFiveHundred) {
    // Digits are taken while the exponent is below 500.
    const Extended tenTo499 = Extended::fromBits(0x4678, 0xC7C265EA160544AC);
    EXPECT_EQ(bitsOf(readNumber(u"1e499", comma)), bitsOf(tenTo499));
    // The value counts and not the number of digits, so a leading zero uses up nothing.
    EXPECT_EQ(bitsOf(readNumber(u"1e0499", comma)), bitsOf(tenTo499));
    EXPECT_THROW(readNumber(u"1e5000", comma), rtl::EConvertError);  // 500 reached, then a digit
    // 500 is reached with the last digit; as none follows, the text is accepted.
    EXPECT_EQ(bitsOf(readNumber(u"1e-500", comma)),
              bitsOf(Extended::fromBits(0x3982, 0x833ADA2003DB9A80)));
}

TEST(ReadNumber, LongTexts) {
    // Many digits after the separator scale down, to a denormal or to zero.
    const Extended denormal = readNumber(u"0," + std::u16string(4939, u'0') + u"1", comma);
    EXPECT_GT(denormal, 0);
    EXPECT_LT(denormal, Extended::fromBits(0x0001, 1ULL << 63));
    // A value too small for the range becomes zero without an error; only one too large is
    // rejected.
    EXPECT_EQ(bitsOf(readNumber(u"0," + std::u16string(100000, u'0') + u"1", comma)), bitsOf(0));
    // The whole number of 5000 digits overflows before it is scaled: rejected.
    EXPECT_THROW(readNumber(std::u16string(5000, u'1') + u"e-499", comma), rtl::EConvertError);
    // 4000 ones are about 1.11 × 10^3999, still in range, and the exponent brings them down to
    // 10^3500.
    const Extended big = readNumber(std::u16string(4000, u'1') + u"e-499", comma);
    EXPECT_EQ(utf8(writeNumber(big, 2, comma)), "1,11111111111111111E3500");
}

// The decimal digits of multiplier × 2^exponent.
std::u16string decimalOf(std::uint64_t multiplier, int exponent) {
    std::vector<std::uint32_t> limbs;  // base 10^9, least significant first
    // Splits the multiplier into limbs. It must not be 0, since limbs.back() below needs at least
    // one limb.
    for (; multiplier != 0; multiplier /= 1000000000)
        limbs.push_back(static_cast<std::uint32_t>(multiplier % 1000000000));
    // Multiplies by the power of two in steps of at most 16 bits: 16319 takes 1019 steps of 16 and
    // a last one of 15.
    for (; exponent > 0; exponent -= 16) {
        const int step = exponent < 16 ? exponent : 16;
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            // A limb is below 2^30, so shifted by 16 it stays below 2^46 and the sum with the
            // carry cannot overflow 64 bits.
            const std::uint64_t value = (static_cast<std::uint64_t>(limb) << step) + carry;
            limb = static_cast<std::uint32_t>(value % 1000000000);
            carry = value / 1000000000;
        }
        for (; carry != 0; carry /= 1000000000)
            limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000));
    }
    // Only the top limb is written without padding, so the text has no leading zeros.
    std::string text = std::to_string(limbs.back());
    // Goes from the second highest limb down to index 0; testing before the decrement keeps the
    // unsigned index from wrapping inside the loop.
    for (std::size_t i = limbs.size() - 1; i-- > 0;) {
        const std::string part = std::to_string(limbs[i]);
        // Each lower limb stands for exactly nine digits, so 42 has to become 000000042.
        text += std::string(9 - part.size(), '0') + part;
    }
    return std::u16string(text.begin(), text.end());
}

// The sum of two decimal texts.
std::u16string decimalSum(const std::u16string& a, const std::u16string& b) {
    std::u16string sum;
    int carry = 0;
    // Adds from the last digits leftwards, counting missing digits of the shorter text as 0. The
    // carry keeps the loop going past both texts: 99 + 1 writes 0, 0 and then 1, giving 100.
    for (std::size_t i = 0; i < a.size() || i < b.size() || carry != 0; ++i) {
        const int digit = carry + (i < a.size() ? a[a.size() - 1 - i] - u'0' : 0) +
                          (i < b.size() ? b[b.size() - 1 - i] - u'0' : 0);
        sum.insert(sum.begin(), static_cast<char16_t>(u'0' + digit % 10));
        carry = digit / 10;
    }
    return sum;
}

TEST(ReadNumber, TheWholeNumberOverflowsByItself) {
    // All digits form one whole number before the power of ten is applied;
    // a whole number beyond the extended range rejects the text, however
    // far the exponent would scale it back.
    const auto text = [](std::u16string head, std::size_t count, char16_t digit,
                         const char16_t* tail) {
        // head is passed by value, so the lambda extends its own copy.
        head.append(count, digit);
        return head + tail;
    };
    // The whole number is 10^4932, just inside the range that ends near 1.19 × 10^4932, and
    // dividing by the same power gives exactly 1. One more zero, as in the next case, makes it
    // 10^4933.
    EXPECT_EQ(bitsOf(readNumber(text(u"1,", 4932, u'0', u""), comma)), bitsOf(1));
    EXPECT_THROW(readNumber(text(u"1,", 4933, u'0', u""), comma), rtl::EConvertError);
    EXPECT_THROW(readNumber(text(u"1", 4940, u'0', u"E-500"), comma), rtl::EConvertError);
    // The leading zeros add nothing to the whole number, but the 4933 nines alone exceed the
    // range, although the value is only about 0.0001.
    EXPECT_THROW(readNumber(text(u"0,0000", 4933, u'9', u""), comma), rtl::EConvertError);

    // The edge is 2^16384 - 2^16319, halfway between the largest value and
    // 2^16384: the tie goes up, beyond the range. One less reads as the
    // largest value.
    const Extended largest = Extended::fromBits(0x7FFE, ~0ULL);
    // The significand 2^64 - 1 at exponent field 0x7FFE is (2^64 - 1) × 2^16320, because 0x7FFE -
    // 0x3FFF - 63 is 16320.
    const std::u16string largestText = decimalOf(~0ULL, 16320);
    // Adds half a unit in the last place, 2^16319, to the largest value.
    const std::u16string edge = decimalSum(largestText, decimalOf(1, 16319));
    std::u16string belowEdge = edge;
    --belowEdge.back();  // 2^16319 × odd ends in an even digit other than 0
    EXPECT_EQ(bitsOf(readNumber(largestText, comma)), bitsOf(largest));
    EXPECT_EQ(bitsOf(readNumber(belowEdge, comma)), bitsOf(largest));
    EXPECT_THROW(readNumber(edge, comma), rtl::EConvertError);
    EXPECT_THROW(readNumber(edge + u"E-1", comma),
                 rtl::EConvertError);  // W overflows, W/10 would not
    // The appended 0 makes the whole number ten times belowEdge, which overflows, even though E-1
    // would lead back to a value that reads well.
    EXPECT_THROW(readNumber(belowEdge + u"0E-1", comma), rtl::EConvertError);
    // belowEdge has 4933 digits; placed after the comma they shift by 4933, and e-4 makes that
    // 4937. Both texts thus scale the same whole number by the same power.
    EXPECT_EQ(bitsOf(readNumber(u"0," + belowEdge + u"e-4", comma)),  // W = belowEdge
              bitsOf(readNumber(belowEdge + u"e-4937", comma)));
}

// ---------------------------------------------------------------------------
// Writing

struct WriteCase {
    Extended value;
    // Digits wanted after the separator; in exponent form it affects the exponent's width instead,
    // as the rows for 1.5e20 show.
    int decimals;
    const char16_t* text;
};

class Writes : public testing::TestWithParam<WriteCase> {};

TEST_P(Writes, GivesTheText) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(utf8(writeNumber(c.value, c.decimals, comma)), utf8(c.text))
        << bitsOf(c.value) << " with " << c.decimals;
}

// Rounding happens twice: first to 18 significant digits, then to the decimals with halves away
// from zero. So 9,995, which no binary value holds exactly, becomes 9,99500000000000000 and then
// 10,00. From 10^18 on the exponent form is used, without trailing zeros in the mantissa and with
// the exponent padded to three digits when decimals is 3. A negative value that rounds to zero
// loses its sign, as -0,004 does.
INSTANTIATE_TEST_SUITE_P(
    CommaSeparator, Writes,
    testing::Values(
        WriteCase{0.125, 2, u"0,13"},  // a half rounds away from zero
        WriteCase{-0.125, 2, u"-0,13"}, WriteCase{rtl::divide(1, 3), 8, u"0,33333333"},
        WriteCase{rtl::divide(2, 3), 8, u"0,66666667"}, WriteCase{nearest(u"-0,004"), 2, u"0,00"},
        WriteCase{nearest(u"-0,006"), 2, u"-0,01"}, WriteCase{0, 8, u"0,00000000"},
        WriteCase{-0.0, 8, u"0,00000000"}, WriteCase{0, 0, u"0"},
        WriteCase{999999999999999999LL, 2, u"999999999999999999,00"}, WriteCase{1e18, 2, u"1E18"},
        WriteCase{1.5e20, 2, u"1,5E20"}, WriteCase{-1.5e20, 2, u"-1,5E20"},
        WriteCase{1.5e20, 3, u"1,5E020"}, WriteCase{nearest(u"1,25e300"), 1, u"1,25E300"},
        WriteCase{nearest(u"1e4000"), 2, u"1E4000"},
        WriteCase{1200, 2, u"1200,00"},  // no thousands separator
        WriteCase{nearest(u"1,02"), 2, u"1,02"}, WriteCase{nearest(u"0,008349"), 8, u"0,00834900"},
        WriteCase{nearest(u"39,41995"), 8, u"39,41995000"}, WriteCase{0.5, 0, u"1"},
        WriteCase{nearest(u"0,4999"), 0, u"0"}, WriteCase{nearest(u"9,995"), 2, u"10,00"},  // carry
        WriteCase{nearest(u"0,0005"), 3, u"0,001"}, WriteCase{nearest(u"0,00049"), 3, u"0,000"},
        WriteCase{nearest(u"1e-300"), 2, u"0,00"}, WriteCase{nearest(u"123,456"), 1, u"123,5"},
        WriteCase{12345678901234567LL, 0, u"12345678901234567"},
        // 18 significant digits, ties to even, before the decimals are cut
        WriteCase{nearest(u"0,1"), 18, u"0,100000000000000000"},
        WriteCase{nearest(u"123456789,123456789"), 18, u"123456789,123456789000000000"},
        // magnitudes whose digits take more than 128 bits to find
        WriteCase{nearest(u"1,5e-19"), 25, u"0,0000000000000000001500000"},
        WriteCase{nearest(u"-1,23456789012345678e4000"), 2, u"-1,23456789012345678E4000"},
        WriteCase{nearest(u"9,99999999999999999e4931"), 2, u"9,99999999999999999E4931"},
        WriteCase{nearest(u"9,999999999999999999e4931"), 2, u"1E4932"},  // 18 digits carry
        WriteCase{Extended::fromBits(0x0001, 1ULL << 63), 2, u"0,00"},
        WriteCase{rtl::divide(Extended::fromBits(0x3FFF - 70, 1ULL << 63), 3), 18,
                  u"0,000000000000000000"},
        WriteCase{rtl::divide(Extended::fromBits(0x3FFF - 40, 1ULL << 63), 3), 18,
                  u"0,000000000000303165"}));

// The double nearest 2,675 is 2,67499999999999982 to 18 digits and rounds down. The extended value
// is close enough to become 2,67500000000000000 at that step, and the half then rounds up.
TEST(WriteNumber, ExtendedAndDoubleRoundDifferently) {
    struct {
        const char16_t* text;
        const char* extended;
        const char* asDouble;
    } const cases[] = {
        {u"2,675", "2,68", "2,67"}, {u"0,995", "1,00", "0,99"}, {u"1,005", "1,01", "1,00"}};
    for (const auto& c : cases) {
        const Extended value = readNumber(c.text, comma);
        EXPECT_EQ(utf8(writeNumber(value, 2, comma)), c.extended) << utf8(c.text);
        EXPECT_EQ(utf8(writeNumber(rtl::toDouble(value), 2, comma)), c.asDouble) << utf8(c.text);
    }
}

TEST(WriteNumber, FullStopSeparatorAndRoundTrip) {
    const Extended value = nearest(u"1,02");
    EXPECT_EQ(utf8(writeNumber(value, 2, fullStop)), "1.02");
    // The same bits return only because two decimals are enough to name 1.02 and value is already
    // the nearest to it; cutting decimals loses bits in general.
    EXPECT_EQ(bitsOf(readNumber(writeNumber(value, 2, fullStop), fullStop)), bitsOf(value));
}

TEST(WriteNumber, SpecialValues) {
    // With exponent field 0x7FFF the top two significand bits make a quiet NaN, and the top bit
    // alone makes an infinity.
    const Extended quietNaN = Extended::fromBits(0x7FFF, 0xC000000000000000);
    const Extended infinity = Extended::fromBits(0x7FFF, 1ULL << 63);
    EXPECT_EQ(utf8(writeNumber(quietNaN, 2, comma)), "NAN");
    // The sign of a NaN is dropped, while an infinity keeps its own.
    EXPECT_EQ(utf8(writeNumber(-quietNaN, 2, comma)), "NAN");
    EXPECT_EQ(utf8(writeNumber(infinity, 2, comma)), "INF");
    EXPECT_EQ(utf8(writeNumber(-infinity, 2, comma)), "-INF");
    EXPECT_EQ(utf8(writeNumber(Extended::fromBits(0, 1), 2, comma)),
              "0,00");  // the smallest denormal
    // Zero decimals do not shorten the mantissa in exponent form; all 18 digits are written.
    EXPECT_EQ(utf8(writeNumber(Extended::fromBits(0x7FFE, ~0ULL), 0, comma)),
              "1,18973149535723177E4932");
}

// The format stores the leading significand bit explicitly, so it can contradict the exponent. A
// clear bit under a nonzero exponent is no valid number and is written as NAN. A set bit under
// exponent 0 still has a value, 2^-16382, which rounds to zero here.
TEST(WriteNumber, UnusualEncodings) {
    EXPECT_EQ(utf8(writeNumber(Extended::fromBits(0x3FFF, 0x4000000000000000), 2, comma)),
              "NAN");  // unnormal
    EXPECT_EQ(utf8(writeNumber(Extended::fromBits(0x7FFF, 0), 2, comma)),
              "NAN");  // pseudo-infinity
    EXPECT_EQ(utf8(writeNumber(Extended::fromBits(0x7FFF, 0x4000000000000001), 2, comma)),
              "NAN");  // pseudo-NaN
    EXPECT_EQ(utf8(writeNumber(Extended::fromBits(0x0000, 0x8000000000000000), 2, comma)),
              "0,00");  // pseudo-denormal
}

TEST(WriteNumber, PrecisionIsClampedToEighteen) {
    const Extended third = rtl::divide(1, 3);
    // The last argument is the number of significant digits, separate from the decimals; asking
    // for 20 gives what 18 gives.
    EXPECT_EQ(writeNumber(third, 20, comma, 20), writeNumber(third, 20, comma, 18));
    // After the 18 significant digits the remaining two decimals are filled with zeros.
    EXPECT_EQ(utf8(writeNumber(third, 20, comma, 20)), "0,33333333333333333300");
    // A precision of 1 is raised to 2, so two threes are kept and two zeros fill the four
    // decimals.
    EXPECT_EQ(utf8(writeNumber(third, 4, comma, 1)), "0,3300");  // at least 2 digits
}

TEST(WholeNumberText, DigitsOnly) {
    EXPECT_EQ(utf8(rtl::wholeNumberText(0)), "0");
    EXPECT_EQ(utf8(rtl::wholeNumberText(-1200)), "-1200");
    EXPECT_EQ(utf8(rtl::wholeNumberText(16457)), "16457");
    // The magnitude of the smallest value is one more than long long can hold, so simply negating
    // it before writing the digits would overflow.
    EXPECT_EQ(utf8(rtl::wholeNumberText(std::numeric_limits<long long>::min())),
              "-9223372036854775808");
    EXPECT_EQ(utf8(rtl::wholeNumberText(std::numeric_limits<long long>::max())),
              "9223372036854775807");
}

}  // namespace
