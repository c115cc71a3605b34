// One press of "Berechnen" on any page with any field texts.
//
// The input picks the page and the decimal separator, then gives each field
// its text (empty, UTF-8 or bytes as Latin-1). A click never crashes, raises
// nothing but the program's own errors, and shows the page's own notice
// exactly when more fields are filled than the page takes values
// (PageDescription::values). It changes fields only when exactly that many
// are filled, and then only empty ones, each to a number text, and reports
// just those; a click that raises an error changes no field; a conversion
// error names one of the fields' texts.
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

void check(const calc::PageDescription& page, const calc::TextFields& before,
           const calc::TextFields& after, const rtl::NumberFormat& format, int notices, bool raised,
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
    std::size_t filled = 0;
    for (const auto& field : before) filled += field.isEmpty() ? 0 : 1;
    if (notices != (filled > page.values ? 1 : 0))
        fail("the notice is not shown exactly when more fields are filled than the page takes");

    std::size_t changed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const bool changedHere = before[i].value() != after[i].value();
        if (!raised && click.wrote(i) != changedHere)
            fail("the click reports other fields than it changed");
        if (!changedHere) continue;
        ++changed;
        if (!before[i].isEmpty()) fail("a filled field was changed");
        rtl::Extended value;
        if (!rtl::tryReadNumber(after[i].value(), format, value))
            fail("the written text is no number");
    }
    if (changed > 0 && filled != page.values)
        fail("fields changed, but not exactly as many were filled as the page takes");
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
    check(page, before, fields, format, notices, raised, convertMessage, click);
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
