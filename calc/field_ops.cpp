#include "field_ops.h"

#include <typeinfo>

#include "rtl/decimal_separator.h"
#include "rtl/errors.h"
#include "rtl/number_text.h"

namespace calc {

namespace {
// Every calculator asks for 20 significant digits; writing clamps it to 18.
constexpr int kRequestedPrecision = 20;
}  // namespace

void numericKeyFilter(char16_t& key) {
    if (key == u'.') key = u',';
    const bool passes = key == 8 || key == u',' || (key >= u'0' && key <= u'9');
    if (!passes) key = 0;
}

bool onlyEmpty(const Field& target, std::initializer_list<const Field*> others) {
    if (!target.isEmpty()) return false;
    for (const Field* other : others) {
        if (other->isEmpty()) return false;
    }
    return true;
}

bool allFilled(std::initializer_list<const Field*> fields) {
    for (const Field* field : fields) {
        if (field->isEmpty()) return false;
    }
    return true;
}

namespace {

Extended readText(std::u16string_view text) {
    Extended value = 0;
    if (!rtl::tryReadNumber(text, rtl::decimalSeparator(), value)) throw rtl::InvalidFloatError(text);
    return value;
}

}  // namespace

Extended readField(const Field& field) {
    // A plain text field is read where its text stands: a text of a batch
    // line can be as long as the line, and the error that names it is
    // already one more copy of it. (An exact type test: cheaper than a cast
    // in the batch's inner loop.)
    if (typeid(field) == typeid(TextField)) return readText(static_cast<const TextField&>(field).value());
    return readText(field.text());
}

double readFieldAsDouble(const Field& field) { return rtl::toDouble(readField(field)); }

void writeField(Field& field, Extended value, int decimals) {
    field.setText(rtl::writeNumber(value, decimals, rtl::decimalSeparator(), kRequestedPrecision));
}

void writeWholeNumber(Field& field, long long value) {
    field.setText(rtl::wholeNumberText(value));
}

void clearFields(std::initializer_list<Field*> fields) {
    for (Field* field : fields) field->setText(std::u16string());
}

}  // namespace calc
