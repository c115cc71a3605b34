// The user's decimal separator on Windows: the locale's LOCALE_SDECIMAL.
#include <windows.h>

#include "system_locale.h"

namespace rtl {

NumberFormat systemNumberFormat() {
    wchar_t point[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, point, 8) > 1)
        return NumberFormat{static_cast<char16_t>(point[0])};
    return NumberFormat{u'.'};
}

}  // namespace rtl
