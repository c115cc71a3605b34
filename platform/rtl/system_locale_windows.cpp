// The user's decimal separator on Windows: the first character of the user
// locale's decimal separator (LOCALE_SDECIMAL), '.' when it cannot be read.
#include <windows.h>

#include "system_locale.h"

namespace rtl {

NumberFormat systemNumberFormat() {
    wchar_t separator[8] = {};  // at most four characters and the terminating NUL
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator,
                                       static_cast<int>(sizeof separator / sizeof separator[0]));
    if (length < 2 || separator[0] == L'\0') return NumberFormat{u'.'};
    return NumberFormat{static_cast<char16_t>(separator[0])};
}

}  // namespace rtl
