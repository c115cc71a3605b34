// Text <-> number: how a field's text becomes an Extended and how a result
// becomes a field's text. Both take the number format (the decimal
// separator) explicitly; the program passes the user's.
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
// The digits on both sides of the separator form one whole number W. If W
// itself overflows the extended range (W >= 2^16384 - 2^16319, which rounds
// up beyond the largest value), the text is rejected. Otherwise the value is
// W × 10^(exponent - digits after the separator), rounded once to the
// nearest extended value (ties to even), exactly, whatever the number of
// digits and the power of ten; the sign is applied last. Values too small
// for the format become denormal or zero and are accepted; a value beyond
// the extended range rejects the text.
//
//   const NumberFormat comma{u','};
//   readNumber(u" 12,5 ", comma)  -> 12.5        readNumber(u"1E", comma)   -> 1
//   readNumber(u",", comma)       -> 0           readNumber(u"-,", comma)   -> -0.0
//   readNumber(u"1e0000000005", comma) -> 100000
//   readNumber(u"1.5", comma)     -> throws EConvertError("'1.5' ist kein gültiger Gleitkommawert")
//   readNumber(u"1e10000", comma) -> throws (the exponent stopped at 1000)
//   readNumber(u"1e4999", comma)  -> throws (beyond the extended range)
//   readNumber(u"1," + 4932 zeros, comma) -> 1
//   readNumber(u"1," + 4933 zeros, comma) -> throws (W = 10^4933 overflows)
//   readNumber(u"1" + 4940 zeros + u"E-500", comma) -> throws (W = 10^4940 overflows)
//
// Up to 19 significant digits scaled by at most 10^27 either way, the value
// comes from 128-bit integer arithmetic; beyond that from exact big whole
// numbers. Reading never raises a floating-point fault.
Extended readNumber(std::u16string_view text, const NumberFormat& format);

// As readNumber, but answers false instead of throwing.
bool tryReadNumber(std::u16string_view text, const NumberFormat& format, Extended& value);

// Writing a number with `decimals` decimals in fixed-point form at the given
// precision (clamped to 2..18 significant digits; the calculators ask for 20):
// the value is first rounded exactly to `precision` significant digits (ties
// to even), then half away from zero at the last decimal.
//
//   writeNumber(0.125, 2, comma)     -> "0,13"
//   writeNumber(divide(1, 3), 8, comma)  -> "0,33333333"
//   writeNumber(-0.004, 2, comma)    -> "0,00"   (a zero result has no minus)
//   writeNumber(-0.006, 2, comma)    -> "-0,01"
//   writeNumber(readNumber(u"2,675", comma), 2, comma) -> "2,68"
//                                    (2,67500000000000000 at 18 digits)
//   writeNumber(2.675, 2, comma)     -> "2,67"   (the double is 2,67499999999999982)
//   writeNumber(1e18, 2, comma)      -> "1E18"   (from 10^18 on: scientific)
//   writeNumber(1.5e20, 2, comma)    -> "1,5E20"
//   NaN -> "NAN", +inf -> "INF", -inf -> "-INF"
//
// Zeros, denormals and pseudo-denormals write as zero. Encodings the
// arithmetic rejects as operands (unnormals, pseudo-infinities,
// pseudo-NaNs) write as "NAN", like a NaN.
std::u16string writeNumber(Extended x, int decimals, const NumberFormat& format,
                           int precision = 20);

// The whole-number text: decimal digits, a leading minus when negative, no
// separators, the same in every locale.
//   wholeNumberText(-1200) -> "-1200",  wholeNumberText(0) -> "0"
std::u16string wholeNumberText(long long value);

}  // namespace rtl
