// Text <-> number: how a field's text becomes an Extended and how a result
// becomes a field's text. Both take the number format (the decimal
// separator) explicitly; the window passes the user's (system_locale.h).
#pragma once

#include <string>
#include <string_view>

#include "extended.h"
#include "number_format.h"

namespace rtl {

// Reading a number. Accepted, from left to right:
//   blanks (code 32 only) · optional + or - · mantissa · optional exponent · blanks
// The mantissa is digits with at most one separator; the digits on either
// side may be missing but not both, so the separator alone reads as 0. The
// exponent is E or e, an optional sign and digits; digits are taken while the
// exponent read so far is below 500, so a further digit makes the text
// invalid; an E without digits is exponent 0.
//
// In the examples, kComma is NumberFormat{u','}.
//   readNumber(u" 12,5 ", kComma)  -> 12.5        readNumber(u"1E", kComma)   -> 1
//   readNumber(u",", kComma)       -> 0           readNumber(u"-,", kComma)   -> -0.0
//   readNumber(u"1e0000000005", kComma) -> 100000
//   readNumber(u"1.5", kComma)     -> throws EConvertError("'1.5' ist kein gültiger Gleitkommawert")
//   readNumber(u"1e10000", kComma) -> throws (the exponent stopped at 1000)
//   readNumber(u"1e4999", kComma)  -> throws (beyond the extended range)
//
// The value is correctly rounded wherever the text has at most 19 significant
// digits and the power of ten it is scaled by is at most 10^27 either way.
// Values too small for the format become denormal or zero and are accepted.
// Reading raises no floating-point fault and leaves the flags cleared.
Extended readNumber(std::u16string_view text, const NumberFormat& format);

// As readNumber, but answers false instead of throwing.
bool tryReadNumber(std::u16string_view text, const NumberFormat& format, Extended& value);

// Writing a number with `decimals` decimals in fixed-point form at the given
// precision (clamped to 2..18 significant digits; the calculators ask for 20):
// the value is first rounded to `precision` significant digits (ties to
// even), then half away from zero at the last decimal.
//
//   writeNumber(0.125L, 2, kComma)     -> "0,13"
//   writeNumber(1.0L/3, 8, kComma)     -> "0,33333333"
//   writeNumber(-0.004L, 2, kComma)    -> "0,00"   (a zero result has no minus)
//   writeNumber(-0.006L, 2, kComma)    -> "-0,01"
//   writeNumber(2.675L, 2, kComma)     -> "2,68"   (2,67500000000000000 at 18 digits)
//   writeNumber(2.675, 2, kComma)      -> "2,67"   (the double is 2,67499999999999982)
//   writeNumber(1e18L, 2, kComma)      -> "1E18"   (from 10^18 on: scientific)
//   writeNumber(1.5e20L, 2, kComma)    -> "1,5E20"
//   NaN -> "NAN", +inf -> "INF", -inf -> "-INF"
//
// Zeros, denormals and pseudo-denormals write as zero. Encodings the
// floating-point unit rejects as operands (unnormals, pseudo-infinities,
// pseudo-NaNs) write as "NAN", like a NaN.
std::u16string writeNumber(Extended x, int decimals, const NumberFormat& format,
                           int precision = 20);

// The whole-number text: decimal digits, a leading minus when negative, no
// separators, the same in every locale.
//   wholeNumberText(-1200) -> "-1200",  wholeNumberText(0) -> "0"
std::u16string wholeNumberText(long long value);

}  // namespace rtl
