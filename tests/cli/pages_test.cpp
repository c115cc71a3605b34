// The command line's page table against the window: the same labels and
// units beside the same fields, and one press giving the window's field
// texts, status and message.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cli/batch.h"
#include "cli/pages.h"
#include "rtl/decimal_separator.h"
#include "ui/Unit1.h"

namespace {

std::u16string captionOf(const char* name) {
    for (std::size_t i = 0; i < Form1Description.controlCount; ++i) {
        const vcl::ControlDescription& control = Form1Description.controls[i];
        if (std::strcmp(control.name, name) == 0) return control.caption;
    }
    ADD_FAILURE() << "no control " << name;
    return {};
}

struct Labelled {
    const char* page;
    const char* option;
    const char* label;  // the label left of the field
    const char* unit;   // the unit label right of it, or null
};

TEST(CliPages, ShowTheWindowsLabelAndUnitForEveryField) {
    const Labelled expected[] = {
        {"launch", "initial", "Label1", "Label5"},     {"launch", "target", "Label3", "Label6"},
        {"launch", "time", "Label2", "Label4"},        {"launch", "accel", "Label7", "Label8"},
        {"capacity", "per-train", "Label21", "Label22"}, {"capacity", "interval", "Label16", "Label12"},
        {"capacity", "per-hour", "Label18", "Label13"},  {"speed", "kmh", "Label26", nullptr},
        {"speed", "ms", "Label27", nullptr},
    };
    std::size_t columns = 0;
    for (const cli::Page& page : cli::kPages) columns += page.columnCount;
    EXPECT_EQ(columns, std::size(expected));
    for (const Labelled& field : expected) {
        SCOPED_TRACE(std::string(field.page) + " --" + field.option);
        const cli::Page* page = cli::findPage(field.page);
        ASSERT_NE(page, nullptr);
        const cli::Column* column = nullptr;
        for (std::size_t i = 0; i < page->columnCount; ++i) {
            if (page->columns[i].option == field.option) column = &page->columns[i];
        }
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->label, captionOf(field.label));
        EXPECT_EQ(column->unit, field.unit ? captionOf(field.unit) : std::u16string());
    }
}

// A batch processor keeps its fields from line to line: a computed field or
// an error must not leak into the next line.
TEST(CliBatch, EachLineStartsFromItsOwnTexts) {
    rtl::setDecimalSeparator(u',');
    cli::BatchProcessor processor(*cli::findPage("launch"));
    std::string out;
    processor.processText("0\t30\t3\t\n0\t30\t3\t\n10\t20\t\t0\n0\t30\t3\t", out);
    EXPECT_EQ(out,
              "0\t30\t3\t1,02\tok\t\n"
              "0\t30\t3\t1,02\tok\t\n"
              "10\t20\t\t0\terror\tGleitkommadivision durch Null.\n"
              "0\t30\t3\t1,02\tok\t\n");
}

}  // namespace
