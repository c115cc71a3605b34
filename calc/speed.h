// The speed converter: km/h and m/s, either from the other with the factor
// 3.6. Unlike the other pages it keeps the value as read, in extended
// precision, and writes the extended result without rounding to a double.
#pragma once

#include <iterator>

#include "page.h"
#include "rtl/extended.h"

namespace calc {

// The extended value nearest 3.6: 0xE666666666666666 × 2^-62 (binary
// 11.1001100110011…, rounded down at the 64th bit).
constexpr rtl::Extended kKmhPerMs = rtl::Extended::fromBits(0x4000, 0xE666666666666666);

namespace speed {

// The page's fields, in the window's order.
enum FieldIndex : std::size_t { Kmh, Ms, kFieldCount };

// "Berechnen": the notice when both are filled; km/h from m/s (2 decimals);
// m/s from km/h (8 decimals). Fields as km/h / m/s, with the decimal comma:
//   "" / "0,3125"  -> km/h "1,13" (exactly 1,125 in extended; the half goes up)
//   "100" / ""     -> m/s "27,77777778"
ClickResult compute(PageFields fields, const Notice& notice, const rtl::NumberFormat& format);

// "Löschen": empties km/h, then m/s.
void clear(PageFields fields);

// The page shows no unit labels: its field labels name the units.
inline constexpr FieldDescription kFields[] = {
    {"kmh", u"km/h:", u""},
    {"ms", u"m/s:", u""},
};
static_assert(std::size(kFields) == kFieldCount, "one description for each field");

inline constexpr PageDescription kPage = {
    "speed",
    u"km/h to m/s v1.0",
    kFields,
    1,
    u"Bitte nur einen Wert angeben!",
    u"Nichts berechnet: kein Wert – bitte einen der zwei Werte angeben.",
    u"",
    compute,
    clear,
};

}  // namespace speed
}  // namespace calc
