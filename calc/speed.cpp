#include "speed.h"

#include "field_ops.h"

namespace calc {

using namespace rtl;

ClickResult computeSpeed(const SpeedFields& page, const Notice& notice) {
    ClickResult click;
    if (allFilled({&page.kmh, &page.ms})) {
        notice(kSpeedNotice);
        click.noticeShown = true;
    }
    if (page.kmh.isEmpty() && !page.ms.isEmpty()) {
        writeField(page.kmh, multiply(readField(page.ms), kKmhPerMs), 2);
        click.written = &page.kmh;
    }
    if (!page.kmh.isEmpty() && page.ms.isEmpty()) {
        writeField(page.ms, divide(readField(page.kmh), kKmhPerMs), 8);
        click.written = &page.ms;
    }
    return click;
}

void clearSpeed(const SpeedFields& page) { clearFields({&page.kmh, &page.ms}); }

}  // namespace calc
