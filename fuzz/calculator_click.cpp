// One press of "Berechnen" on any page with any field texts.
//
// The input picks the page and the decimal separator, then gives each field
// its text (empty, UTF-8 or bytes as Latin-1). A click never crashes, raises
// nothing but the program's own errors, shows the page's own notice exactly
// when every field is filled, and changes at most one field: one that was empty, which
// then holds a number text. A click that raises an error changes no field; a
// conversion error names one of the fields' texts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "calc/pages.h"
#include "calc/text_fields.h"
#include "rtl/errors.h"
#include "rtl/number_text.h"

namespace {

std::u16string fieldText(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: return std::u16string();
    case 1: {
        const std::string bytes = input.ConsumeRandomLengthString(64);  // as Latin-1
        std::u16string text;
        for (const char byte : bytes) text += static_cast<unsigned char>(byte);
        return text;
    }
    default: return rtl::fromUtf8(input.ConsumeRandomLengthString(64));
    }
}

void check(const calc::TextFields& before, const calc::TextFields& after,
           const rtl::NumberFormat& format, int notices, bool raised,
           const std::u16string& convertMessage, const calc::ClickResult& click) {
    const std::size_t count = before.size();
    const auto fail = [&](const char* what) {
        std::fprintf(stderr, "calculator_click: %s\n", what);
        for (std::size_t i = 0; i < count; ++i)
            std::fprintf(stderr, "  field %zu: '%s' -> '%s'\n", i,
                         rtl::toUtf8(before[i].value()).c_str(),
                         rtl::toUtf8(after[i].value()).c_str());
        std::abort();
    };
    bool allFilled = true;
    for (const auto& field : before) allFilled = allFilled && !field.isEmpty();
    if (notices != (allFilled ? 1 : 0))
        fail("the notice is not shown exactly when every field is filled");

    int changed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (before[i].value() == after[i].value()) continue;
        ++changed;
        if (!before[i].isEmpty()) fail("a filled field was changed");
        rtl::Extended value;
        if (!rtl::tryReadNumber(after[i].value(), format, value))
            fail("the written text is no number");
        if (!raised && click.written != &after[i]) fail("the click reports another field");
    }
    if (changed > 1) fail("more than one field changed");
    if (raised && changed != 0) fail("a click that raised an error changed a field");

    if (!convertMessage.empty()) {
        bool named = false;
        for (const auto& field : before)
            named = named ||
                    convertMessage == u"'" + field.value() + u"' ist kein gültiger Gleitkommawert";
        if (!named) fail("the conversion error names no field's text");
    }
}

void press(FuzzedDataProvider& input, const calc::PageDescription& page,
           const rtl::NumberFormat& format) {
    calc::TextFields fields(page);
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i].setText(fieldText(input));
    const calc::TextFields before = fields;
    int notices = 0;
    const calc::Notice notice = [&](const std::u16string& text) {
        if (text != page.notice) {
            std::fprintf(stderr, "calculator_click: another page's notice\n");
            std::abort();
        }
        ++notices;
    };
    bool raised = false;
    std::u16string convertMessage;
    calc::ClickResult click;
    try {
        click = page.compute(fields.all(), notice, format);
    } catch (const rtl::EConvertError& error) {
        raised = true;
        convertMessage = error.message();
    } catch (const rtl::EMathError&) {
        raised = true;
    }
    check(before, fields, format, notices, raised, convertMessage, click);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const rtl::NumberFormat format{input.ConsumeBool() ? u'.' : u','};
    const int pageCount = static_cast<int>(std::size(calc::kPages));
    const calc::PageDescription& page =
        *calc::kPages[input.ConsumeIntegralInRange(0, pageCount - 1)];
    press(input, page, format);
    return 0;
}
