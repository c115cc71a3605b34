// How numbers are read and written: the decimal separator, passed to every
// reading and writing instead of being kept in a global, so that two formats
// can be used side by side (a test, a batch with its own separator).
//   readNumber(u"12,5", NumberFormat{u','})  -> 12.5
//   writeNumber(x, 2, NumberFormat{u'.'})    -> "1.02"
#pragma once

namespace rtl {

struct NumberFormat {
    char16_t decimalSeparator = u'.';
};

}  // namespace rtl
