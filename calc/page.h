// What describes a calculator page, once, for everyone who shows or drives
// it: the window, the command line, the fuzz target and the tests build
// their own view of a page by iterating its description.
//
//   const PageDescription& page = launch::kPage;
//   page.name                        -> "launch" (the command line's page)
//   page.fields[launch::Time].key    -> "time"   (--time, a batch column)
//   page.fields[launch::Time].label  -> u"Zeit:" (the label left of the field)
//   page.fields[launch::Time].unit   -> u"s"     (the label right of it)
//   page.values                      -> 3        (fill three, the fourth is computed)
//   page.compute(fields, notice, format)  -> one press of "Berechnen"
//
// Fields are addressed by their index in the description; each page names
// its indexes in an enum (launch::InitialSpeed, capacity::Interval, ...).
#pragma once

#include <cstddef>
#include <string_view>

#include "field.h"
#include "rtl/number_format.h"
#include "rtl/span.h"

namespace calc {

using rtl::Span;

// The fields of one page, in the order of its description, as its compute
// and clear functions take them: fields[launch::Time] is the time field.
class PageFields {
public:
    PageFields(Field* const* fields, std::size_t count) : fields_(fields, count) {}

    Field& operator[](std::size_t index) const { return *fields_[index]; }
    std::size_t size() const { return fields_.size(); }
    Field* const* begin() const { return fields_.begin(); }
    Field* const* end() const { return fields_.end(); }

private:
    Span<Field* const> fields_;
};

struct FieldDescription {
    std::string_view key;       // the command line's option and batch column: "accel"
    std::u16string_view label;  // the caption of the label left of the field: u"Beschleunigung:"
    std::u16string_view unit;   // the caption of the unit label right of it, u"G"; empty
                                // where the page shows no unit label (the label carries it)
};

// The field's name: its label without the trailing colon, as the command
// line's help lists it and as assistive tools hear the field.
//   nameOf({"time", u"Zeit:", u"s"}) -> u"Zeit"     nameOf({"kmh", u"km/h:", u""}) -> u"km/h"
constexpr std::u16string_view nameOf(const FieldDescription& field) {
    std::u16string_view name = field.label;
    if (!name.empty() && name.back() == u':') name.remove_suffix(1);
    return name;
}

struct PageDescription {
    std::string_view name;           // the command line's page: "launch"
    std::u16string_view tabCaption;  // the window's tab: u"Z-Izuze v1.1"
    Span<const FieldDescription> fields;
    // How many values a press takes: with that many fields filled, the
    // steps compute the others (or a guard or an error stops them); with
    // more filled the press shows the notice instead. Whoever fills a page
    // as a user does takes the number from here (the fuzz target, the
    // window's random and hostile-input tests, the benchmark).
    std::size_t values;
    std::u16string_view notice;  // shown when more than `values` fields are filled
    // Why a press computed nothing, as the command line says it: too few
    // values filled, or a step's guard stopped it (empty: the page has no guard).
    std::u16string_view tooFewValues;
    std::u16string_view stoppedByGuard;

    // One press of "Berechnen" over the page's fields, reading and writing
    // numbers in `format`; errors are thrown (rtl/errors.h).
    ClickResult (*compute)(PageFields fields, const Notice& notice,
                           const rtl::NumberFormat& format);
    // "Löschen": empties the page's fields.
    void (*clear)(PageFields fields);
};

}  // namespace calc
