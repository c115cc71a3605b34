/*
 * Pins down the exception classes of the runtime and the UTF-16/UTF-8 conversion beneath them.
 * Messages are compared as UTF-16 through message() and as UTF-8 through what(), so a change of
 * German wording must be made in both forms here. The later tests follow one conversion error from
 * quoting its input to giving its message away.
 */
#include "rtl/errors.h"

#include <gtest/gtest.h>

namespace {

using namespace rtl;

TEST(Errors, ClassesAndMessages) {
    const EZeroDivide zero;
    const EInvalidOp invalid;
    const EOverflow overflow;
    EXPECT_EQ(zero.message(), u"Gleitkommadivision durch Null");
    EXPECT_EQ(invalid.message(), u"Ungültige Gleitkommaoperation");
    EXPECT_EQ(overflow.message(), u"Gleitkommaüberlauf");
    EXPECT_STREQ(overflow.what(), "Gleitkommaüberlauf");
    // Going through the base pointer makes the dynamic_cast a real run-time check; a direct upcast
    // would be settled at compile time.
    EXPECT_NE(dynamic_cast<const EExternal*>(static_cast<const Exception*>(&zero)), nullptr);
    const EConvertError convert = InvalidFloatError(u"x");
    EXPECT_EQ(dynamic_cast<const EExternal*>(static_cast<const Exception*>(&convert)), nullptr);
    // Out of memory is no floating-point fault, and says so in German.
    const EOutOfMemory memory;
    EXPECT_EQ(memory.message(), u"Zu wenig Arbeitsspeicher");
    EXPECT_STREQ(memory.what(), "Zu wenig Arbeitsspeicher");
    EXPECT_EQ(dynamic_cast<const EExternal*>(static_cast<const Exception*>(&memory)), nullptr);
}

TEST(Errors, TheTextIsInsertedLiterally) {
    EXPECT_EQ(InvalidFloatError(u"%s%n%d").message(), u"'%s%n%d' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(InvalidFloatError(u"").message(), u"'' ist kein gültiger Gleitkommawert");
    // An octal escape ends after three digits, so this is 1, NUL, 2; the explicit length keeps the
    // text from ending at the NUL.
    const std::u16string withNul(u"1\0002", 3);
    EXPECT_EQ(InvalidFloatError(withNul).message().substr(0, 5), std::u16string(u"'1\0002'", 5));
}

// The error box sets the quoted text apart; the message stays as it is.
TEST(Errors, TheConversionErrorKnowsWhereItQuotesTheText) {
    // Five UTF-16 units, as the last character is a surrogate pair; start and length must count
    // units, not characters.
    const std::u16string text = u"\u202E12\U0001F3A2";
    const EConvertError error = InvalidFloatError(text);
    EXPECT_EQ(error.message(), u"'" + text + u"' ist kein gültiger Gleitkommawert");
    ASSERT_TRUE(error.quotedText());
    EXPECT_EQ(error.message().substr(error.quotedText()->start, error.quotedText()->length), text);
    EXPECT_FALSE(EZeroDivide().quotedText());
    EXPECT_FALSE(Exception(u"x").quotedText());
}

TEST(Errors, TheMessageCanBeTakenOverAndWhatStaysUtf8) {
    EConvertError error = InvalidFloatError(u"ü");
    EXPECT_STREQ(error.what(), "'ü' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(error.takeMessage(), u"'ü' ist kein gültiger Gleitkommawert");
    EXPECT_EQ(error.message(), u"");
    EXPECT_FALSE(error.quotedText());
    EXPECT_STREQ(error.what(), "'ü' ist kein gültiger Gleitkommawert");  // made before
}

TEST(Utf8, RoundTripAndRepair) {
    const std::u16string text = u"Über 5 m/s ５ \U0001F3A2";
    EXPECT_EQ(fromUtf8(toUtf8(text)), text);
    EXPECT_EQ(toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");  // lone surrogate
    // The literal is split because a hex escape would otherwise swallow the b as another digit.
    EXPECT_EQ(fromUtf8("a\xFF"
                       "b"),
              u"a\uFFFDb");
    EXPECT_EQ(fromUtf8("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong
}

}  // namespace
