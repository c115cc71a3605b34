/*
 * Fills the empty one of two fields from the other; with both filled or both empty, neither step
 * writes.
 */
#include "speed.h"

#include "field_ops.h"

namespace calc::speed {

using namespace rtl;

ClickResult compute(PageFields fields, const Notice& notice, const rtl::NumberFormat& format) {
    Press press(fields, format);
    if (press.filledCount() > kPage.values) press.showNotice(notice, kPage.notice);
    // km/h from m/s, 2 decimals; m/s from km/h, 8 decimals.
    if (press.isEmpty(Kmh) && !press.isEmpty(Ms))
        press.write(Kmh, multiply(press.read(Ms), kKmhPerMs), 2);
    // When the step above has just written Kmh, Ms is still filled, so this one is skipped.
    if (!press.isEmpty(Kmh) && press.isEmpty(Ms))
        press.write(Ms, divide(press.read(Kmh), kKmhPerMs), 8);
    return press.result();
}

void clear(PageFields fields) { clearFields(fields, {Kmh, Ms}); }

}  // namespace calc::speed
