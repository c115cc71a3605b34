// The user's number format as the system locale gives it: the decimal
// separator is the first character of its decimal point, or '.' where none
// can be read. Needs Qt Core only (on Windows the Windows API), so the
// command line can use it without a display. Read it again after a change of
// the locale; nothing keeps it.
//   de_DE -> NumberFormat{u','}   en_US, C -> NumberFormat{u'.'}
#pragma once

#include "number_format.h"

namespace rtl {

NumberFormat systemNumberFormat();

}  // namespace rtl
