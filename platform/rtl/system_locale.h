// The user's decimal separator as the system locale gives it: the first
// character of its decimal point, or '.' where none can be read.
// Needs Qt Core only, so the command line can use it without a display.
#pragma once

namespace rtl {

char16_t systemDecimalSeparator();

}  // namespace rtl
