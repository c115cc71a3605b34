// The launch page: initial speed, target speed, time and acceleration, tied
// together by  target speed = initial speed + acceleration × g × time.
// Fill three, press "Berechnen", and the fourth is written into its field.
#pragma once

#include "field.h"
#include "rtl/extended.h"

namespace calc {

// Standard gravity, the extended value nearest 9.80665 m/s²:
// 0x9CE809D495182A99 × 2^-60.
constexpr rtl::Extended kStandardGravity = rtl::Extended::fromBits(0x4002, 0x9CE809D495182A99);

inline constexpr char16_t kLaunchNotice[] = u"Bitte nur drei Werte angeben!";

struct LaunchFields {
    Field& initialSpeed;  // m/s
    Field& targetSpeed;   // m/s
    Field& time;          // s
    Field& acceleration;  // G
};

// "Berechnen": the notice when all four fields are filled, then the four
// steps in the order acceleration, time, target speed, initial speed; a step
// applies when its own field is the only empty one. Inputs are read and
// rounded to doubles, except that the acceleration is first multiplied by g;
// each formula runs in extended precision and its result is rounded to a
// double before it is written.
//   0 / 30 / 3 / ""   -> acceleration "1,02"
//   10 / "" / 3 / 1   -> target speed "39,41995000"
//   10 / 20 / "" / 0  -> throws EZeroDivide; the time stays empty
ClickResult computeLaunch(const LaunchFields& page, const Notice& notice);

// "Löschen": empties the four fields in their order.
void clearLaunch(const LaunchFields& page);

}  // namespace calc
