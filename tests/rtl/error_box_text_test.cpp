// The error box's full-stop rule, shared by the window and the command line.
#include <gtest/gtest.h>

#include "rtl/errors.h"

namespace {

TEST(ErrorBoxText, AddsAFullStopOnlyAfterACharacterAboveTheFullStop) {
    const struct {
        std::u16string message;
        std::u16string shown;
    } cases[] = {
        {u"Gleitkommadivision durch Null", u"Gleitkommadivision durch Null."},
        {u"'1,2,3' ist kein gültiger Gleitkommawert", u"'1,2,3' ist kein gültiger Gleitkommawert."},
        {u"Fertig.", u"Fertig."},   // 0x2E itself
        {u"Fehler:", u"Fehler:."},  // 0x3A
        {u"Wert 7", u"Wert 7."},    // a digit
        {u"Was?", u"Was?."},
        {u"Halt!", u"Halt!"},  // 0x21
        {u"Ende ", u"Ende "},  // a blank
        {u"a-", u"a-"},        // 0x2D
        {u"a,", u"a,"},        // 0x2C
        {u"(x)", u"(x)"},      // 0x29
        {u"Zeile\n", u"Zeile\n"},
        {u"", u""},
        {u"\u00e4", u"\u00e4."},
        {u"\U0001F3A2", u"\U0001F3A2."},  // ends in a low surrogate
    };
    for (const auto& c : cases)
        EXPECT_EQ(rtl::errorBoxText(c.message), c.shown) << rtl::toUtf8(c.message);
}

}  // namespace
