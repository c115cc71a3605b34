// The operations every numeric field shares: the key filter, the empty test
// over a list of fields, and reading and writing a field's number with the
// user's decimal separator.
#pragma once

#include <initializer_list>

#include "field.h"
#include "rtl/extended.h"

namespace calc {

using rtl::Extended;

// The numeric key filter for one typed character: a full stop becomes a
// comma (whatever the user's separator); Backspace (8), the comma and the
// digits pass; everything else becomes 0 and is dropped.
//   '.' -> ','   '7' -> '7'   '\b' -> '\b'   'a' -> 0   '-' -> 0   '\x16' (Ctrl+V) -> 0
void numericKeyFilter(char16_t& key);

// True when `target` is empty and every one of `others` is filled, tested in
// that order: the condition of each computing step.
bool onlyEmpty(const Field& target, std::initializer_list<const Field*> others);

// True when every field is filled.
bool allFilled(std::initializer_list<const Field*> fields);

// Reads the field's number (throws EConvertError naming its whole text).
Extended readField(const Field& field);
// Reads the field's number and rounds it to a double at once.
double readFieldAsDouble(const Field& field);

// Writes `value` with `decimals` decimals (precision 18) into the field.
void writeField(Field& field, Extended value, int decimals);
// Writes a whole number into the field.
void writeWholeNumber(Field& field, long long value);

// Empties the fields, in the order given.
void clearFields(std::initializer_list<Field*> fields);

}  // namespace calc
