// The operations every numeric field shares: the key filter, reading and
// writing a field's number in a number format (the decimal separator), and
// one press of "Berechnen" over a page's fields, through which the
// calculators' steps test, read and write their fields.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "field.h"
#include "page.h"
#include "rtl/extended.h"
#include "rtl/number_format.h"

namespace calc {

using rtl::Extended;
using rtl::NumberFormat;

// The numeric key filter for one typed character: a full stop becomes the
// format's decimal separator; Backspace (8), the comma, the separator and
// the digits pass; everything else becomes 0 and is dropped.
//   with NumberFormat{u','}: '.' -> ','   ',' -> ','   '7' -> '7'   '\b' -> '\b'
//                            'a' -> 0   '-' -> 0   '\x16' (Ctrl+V) -> 0
//   with NumberFormat{u'.'}: '.' -> '.'   ',' -> ','
//   with NumberFormat{u'٫'}: '.' -> '٫'   '٫' -> '٫'   ',' -> ','
void numericKeyFilter(char16_t& key, const NumberFormat& format);

// Reads the field's number (throws EConvertError naming its whole text).
Extended readField(const Field& field, const NumberFormat& format);
// Reads the field's number and rounds it to a double at once.
double readFieldAsDouble(const Field& field, const NumberFormat& format);

// Writes `value` with `decimals` decimals (precision 18) into the field.
//   writeField(f, 1.02L, 2, NumberFormat{u','})  -> f holds "1,02"
void writeField(Field& field, Extended value, int decimals, const NumberFormat& format);
// Writes a whole number into the field (the same text in every format).
void writeWholeNumber(Field& field, long long value);

// One press of "Berechnen" on a page: its fields, addressed by the page's
// field indexes, the format their numbers are read and written in, and what
// the press did so far.
class Press {
public:
    Press(PageFields fields, const NumberFormat& format) : fields_(fields), format_(format) {}

    bool isEmpty(std::size_t field) const { return fields_[field].isEmpty(); }
    // True when `target` is empty and every one of `others` is filled,
    // tested in that order: the condition of a computing step.
    bool onlyEmpty(std::size_t target, std::initializer_list<std::size_t> others) const;
    // How many fields of the page are filled.
    std::size_t filledCount() const;

    Extended read(std::size_t field) const { return readField(fields_[field], format_); }
    double readAsDouble(std::size_t field) const {
        return readFieldAsDouble(fields_[field], format_);
    }

    // Writes a step's result and notes its field as the one computed.
    void write(std::size_t field, Extended value, int decimals);
    void writeWhole(std::size_t field, long long value);

    // Shows the page's notice; returns once it is closed.
    void showNotice(const Notice& notice, std::u16string_view text);
    // A step's guard ended it without a word.
    void noteStoppedByGuard() { result_.stoppedByGuard = true; }

    const ClickResult& result() const { return result_; }

private:
    PageFields fields_;
    const NumberFormat& format_;
    ClickResult result_;
};

// Empties the page's fields, in the order given.
void clearFields(PageFields fields, std::initializer_list<std::size_t> order);

}  // namespace calc
