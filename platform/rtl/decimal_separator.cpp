/*
 * Keeps one character in a plain, unlocked variable, so a change must not overlap a read.
 */
#include "decimal_separator.h"

namespace rtl {

namespace {
char16_t currentSeparator = u'.';
}

char16_t decimalSeparator() { return currentSeparator; }
void setDecimalSeparator(char16_t separator) { currentSeparator = separator; }

}  // namespace rtl
