// The station capacity page: riders per train, dispatch interval (s) and
// riders per hour, tied together by
//   riders per hour = riders per train × 3600 / interval.
// Fill two, press "Berechnen", and the third is written into its field.
#pragma once

#include "field.h"

namespace calc {

inline constexpr char16_t kCapacityNotice[] = u"Bitte nur zwei Werte angeben!";

struct CapacityFields {
    Field& ridersPerTrain;  // whole number
    Field& interval;        // s, 2 decimals
    Field& ridersPerHour;   // whole number
};

// "Berechnen": every step tests the fields in the order interval, riders per
// hour, riders per train. The notice when all three are filled; then riders
// per hour, interval (only for riders per hour above 0), riders per train.
// Whole-number results round to nearest, ties to even.
//   20 / 60 / ""      -> riders per hour "1200"
//   1 / 7200 / ""     -> riders per hour "0" (0,5 goes to the even 0)
//   "" / 50 / 1500    -> riders per train "21"
//   20 / 0 / ""       -> throws EZeroDivide
//   1E16 / 1 / ""     -> throws EInvalidOp (beyond 64 bits)
ClickResult computeCapacity(const CapacityFields& page, const Notice& notice);

// "Löschen": empties interval, riders per hour and riders per train, in that order.
void clearCapacity(const CapacityFields& page);

}  // namespace calc
