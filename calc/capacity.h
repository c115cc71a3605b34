// The station capacity page: riders per train, dispatch interval (s) and
// riders per hour, tied together by
//   riders per hour = riders per train × 3600 / interval.
// Fill two, press "Berechnen", and the third is written into its field.
#pragma once

#include <iterator>

#include "page.h"

namespace calc::capacity {

// The page's fields, in the window's order (top to bottom; the tab order differs).
enum FieldIndex : std::size_t { RidersPerTrain, Interval, RidersPerHour, kFieldCount };

// "Berechnen": every step tests the fields in the order interval, riders per
// hour, riders per train. The notice when all three are filled; then riders
// per hour, interval (only for riders per hour above 0), riders per train.
// Whole-number results round to nearest, ties to even. Fields as riders per
// train / interval / riders per hour, with the decimal comma:
//   20 / 60 / ""      -> riders per hour "1200"
//   1 / 7200 / ""     -> riders per hour "0" (0,5 goes to the even 0)
//   32 / "" / 1500    -> interval "76,80"
//   "" / 50 / 1500    -> riders per train "21"
//   20 / "" / 0       -> nothing written: riders per hour must be above 0 (stoppedByGuard)
//   20 / 0 / ""       -> throws EZeroDivide
//   1E16 / 1 / ""     -> throws EInvalidOp (beyond 64 bits)
ClickResult compute(PageFields fields, const Notice& notice, const rtl::NumberFormat& format);

// "Löschen": empties interval, riders per hour and riders per train, in that order.
void clear(PageFields fields);

inline constexpr FieldDescription kFields[] = {
    {"per-train", u"Zug-Kapazität:", u"Rider"},
    {"interval", u"Interval:", u"s"},
    {"per-hour", u"Kapzität:", u"Rider/h"},
};
static_assert(std::size(kFields) == kFieldCount, "one description for each field");

inline constexpr PageDescription kPage = {
    "capacity",
    u"Rarize-Zudor v1.0",
    kFields,
    2,
    u"Bitte nur zwei Werte angeben!",
    u"Nichts berechnet: zu wenige Werte – bitte zwei der drei Werte angeben.",
    u"Nichts berechnet: Die Kapazität (Rider/h) muss größer als 0 sein.",
    compute,
    clear,
};

}  // namespace calc::capacity
