#include "field_ops.h"

#include <cstdint>

#include "rtl/errors.h"
#include "rtl/number_text.h"

namespace calc {

namespace {
// Every calculator asks for 20 significant digits; writing clamps it to 18.
constexpr int kRequestedPrecision = 20;
}  // namespace

void numericKeyFilter(char16_t& key, const NumberFormat& format) {
    if (key == u'.') key = format.decimalSeparator;
    const bool passes =
        key == 8 || key == u',' || key == format.decimalSeparator || (key >= u'0' && key <= u'9');
    if (!passes) key = 0;
}

Extended readField(const Field& field, const NumberFormat& format) {
    // Read where the text stands, when the field holds it: a text of a batch
    // line can be as long as the line, and the error that names it is
    // already one more copy of it.
    std::u16string storage;
    const std::u16string_view text = field.textView(storage);
    Extended value = 0;
    if (!rtl::tryReadNumber(text, format, value)) throw rtl::InvalidFloatError(text);
    return value;
}

double readFieldAsDouble(const Field& field, const NumberFormat& format) {
    return rtl::toDouble(readField(field, format));
}

void writeField(Field& field, Extended value, int decimals, const NumberFormat& format) {
    field.setText(rtl::writeNumber(value, decimals, format, kRequestedPrecision));
}

void writeWholeNumber(Field& field, long long value) { field.setText(rtl::wholeNumberText(value)); }

bool Press::onlyEmpty(std::size_t target, std::initializer_list<std::size_t> others) const {
    if (!isEmpty(target)) return false;
    for (const std::size_t other : others) {
        if (isEmpty(other)) return false;
    }
    return true;
}

std::size_t Press::filledCount() const {
    std::size_t filled = 0;
    for (const Field* field : fields_) filled += field->isEmpty() ? 0 : 1;
    return filled;
}

void Press::write(std::size_t field, Extended value, int decimals) {
    writeField(fields_[field], value, decimals, format_);
    result_.written |= std::uint32_t{1} << field;
}

void Press::writeWhole(std::size_t field, long long value) {
    writeWholeNumber(fields_[field], value);
    result_.written |= std::uint32_t{1} << field;
}

void Press::showNotice(const Notice& notice, std::u16string_view text) {
    notice(std::u16string(text));
    result_.noticeShown = true;
}

void clearFields(PageFields fields, std::initializer_list<std::size_t> order) {
    for (const std::size_t field : order) fields[field].setText(std::u16string());
}

}  // namespace calc
