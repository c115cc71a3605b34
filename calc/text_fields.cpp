/*
 * Holds fields by value beside pointers into them, which each constructor and assignment rebuilds.
 */
#include "text_fields.h"

namespace calc {

TextFields::TextFields(std::size_t count) : fields_(count) { pointAtFields(); }

// Copying other.pointers_ instead would leave this object addressing other's fields.
TextFields::TextFields(const TextFields& other) : fields_(other.fields_) { pointAtFields(); }

TextFields& TextFields::operator=(const TextFields& other) {
    fields_ = other.fields_;
    pointAtFields();
    return *this;
}

void TextFields::pointAtFields() {
    pointers_.clear();
    for (TextField& field : fields_) pointers_.push_back(&field);
}

}  // namespace calc
