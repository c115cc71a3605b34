/*
 * Takes the decimal separator from Qt's system locale, asked again on each call.
 */
#include "system_locale.h"

#include <QLocale>
#include <QString>

namespace rtl {

char16_t systemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    // The test comes first because at(0) needs a character to read.
    return point.isEmpty() ? u'.' : point.at(0).unicode();
}

}  // namespace rtl
