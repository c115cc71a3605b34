// The fields of a page as plain texts, for everyone who presses "Berechnen"
// without a window: the command line, the fuzz target, the tests and the
// benchmarks. As many fields as the page describes, in its order.
//   TextFields fields(launch::kPage);          // four empty fields
//   fields[launch::Time].setText(u"3");
//   launch::kPage.compute(fields.all(), notice, format);
#pragma once

#include <cstddef>
#include <vector>

#include "field.h"
#include "page.h"

namespace calc {

class TextFields {
public:
    explicit TextFields(std::size_t count);
    explicit TextFields(const PageDescription& page) : TextFields(page.fields.size()) {}
    TextFields(const TextFields& other);
    TextFields& operator=(const TextFields& other);

    TextField& operator[](std::size_t index) { return fields_[index]; }
    const TextField& operator[](std::size_t index) const { return fields_[index]; }
    std::size_t size() const { return fields_.size(); }
    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }

    // The fields as a page's compute and clear functions take them.
    PageFields all() const { return {pointers_.data(), pointers_.size()}; }

private:
    void pointAtFields();

    std::vector<TextField> fields_;
    std::vector<Field*> pointers_;
};

}  // namespace calc
