/*
 * Builds the number format from Qt's system locale, caching nothing between calls.
 */
#include "system_locale.h"

#include <QLocale>
#include <QString>

namespace rtl {

NumberFormat systemNumberFormat() {
    const QString point = QLocale::system().decimalPoint();
    // Only the first UTF-16 unit is kept; at(0) requires a non-empty string.
    return NumberFormat{point.isEmpty() ? u'.' : point.at(0).unicode()};
}

}  // namespace rtl
