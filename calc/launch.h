// The launch page: initial speed, target speed, time and acceleration, tied
// together by  target speed = initial speed + acceleration × g × time.
// Fill three, press "Berechnen", and the fourth is written into its field.
#pragma once

#include <iterator>

#include "page.h"
#include "rtl/extended.h"

namespace calc {

// Standard gravity, the extended value nearest 9.80665 m/s²:
// 0x9CE809D495182A99 × 2^-60.
constexpr rtl::Extended kStandardGravity = rtl::Extended::fromBits(0x4002, 0x9CE809D495182A99);

namespace launch {

// The page's fields, in the window's order.
enum FieldIndex : std::size_t { InitialSpeed, TargetSpeed, Time, Acceleration, kFieldCount };

// "Berechnen": the notice when all four fields are filled, then the four
// steps in the order acceleration, time, target speed, initial speed; a step
// applies when its own field is the only empty one. Inputs are read and
// rounded to doubles, except that the acceleration is first multiplied by g;
// each formula runs in extended precision and its result is rounded to a
// double before it is written. Fields as initial / target / time / acceleration,
// with the decimal comma:
//   0 / 30 / 3 / ""   -> acceleration "1,02"
//   10 / "" / 3 / 1   -> target speed "39,41995000"
//   0 / 30 / 0 / ""   -> nothing written: the time must be above 0 (stoppedByGuard)
//   10 / 20 / "" / 0  -> throws EZeroDivide; the time stays empty
ClickResult compute(PageFields fields, const Notice& notice, const rtl::NumberFormat& format);

// "Löschen": empties the four fields in their order.
void clear(PageFields fields);

inline constexpr FieldDescription kFields[] = {
    {"initial", u"Anfangsgeschwindigkeit:", u"m/s"},
    {"target", u"Zielgeschwindigkeit:", u"m/s"},
    {"time", u"Zeit:", u"s"},
    {"accel", u"Beschleunigung:", u"G"},
};
static_assert(std::size(kFields) == kFieldCount, "one description for each field");

inline constexpr PageDescription kPage = {
    "launch",
    u"Z-Izuze v1.1",
    kFields,
    3,
    u"Bitte nur drei Werte angeben!",
    u"Nichts berechnet: zu wenige Werte – bitte drei der vier Werte angeben.",
    u"Nichts berechnet: Die Zeit muss größer als 0 sein.",
    compute,
    clear,
};

}  // namespace launch
}  // namespace calc
