// The decimal separator that reading and writing numbers use: one character,
// the first of the user's locale's decimal point; '.' until one is read.
// Process-wide, set on the GUI thread between events only.
#pragma once

namespace rtl {

char16_t decimalSeparator();
void setDecimalSeparator(char16_t separator);

}  // namespace rtl
