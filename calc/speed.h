// The speed converter: km/h and m/s, either from the other with the factor
// 3.6. Unlike the other pages it keeps the value as read, in extended
// precision, and writes the extended result without rounding to a double.
#pragma once

#include "field.h"
#include "rtl/extended.h"

namespace calc {

// The extended value nearest 3.6: 0xE666666666666666 × 2^-62 (binary
// 11.1001100110011…, rounded down at the 64th bit).
constexpr rtl::Extended kKmhPerMs = rtl::Extended::fromBits(0x4000, 0xE666666666666666);

inline constexpr char16_t kSpeedNotice[] = u"Bitte nur einen Wert angeben!";

struct SpeedFields {
    Field& kmh;
    Field& ms;
};

// "Berechnen": the notice when both are filled; km/h from m/s (2 decimals);
// m/s from km/h (8 decimals).
//   "" / "0,3125"  -> km/h "1,13" (exactly 1,125 in extended; the half goes up)
//   "100" / ""     -> m/s "27,77777778"
ClickResult computeSpeed(const SpeedFields& page, const Notice& notice);

// "Löschen": empties km/h, then m/s.
void clearSpeed(const SpeedFields& page);

}  // namespace calc
