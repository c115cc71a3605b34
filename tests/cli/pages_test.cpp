// The command line's view of the pages: the usage line, the help and the
// manual page name every page and field of the descriptions, a press
// reports the field it computed by its index, and a batch reads and writes
// in its own format, line after line.
#include <gtest/gtest.h>

#include <string>

#include "calc/pages.h"
#include "cli/batch.h"
#include "cli/help.h"
#include "cli/pages.h"
#include "rtl/errors.h"

namespace {

constexpr rtl::NumberFormat kComma{u','};
constexpr rtl::NumberFormat kPoint{u'.'};

std::string text(std::u16string_view utf16) { return rtl::toUtf8(std::u16string(utf16)); }

// The troff text of a name: its hyphens as minus signs.
std::string troff(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (c == '-') out += '\\';
        out += c;
    }
    return out;
}

class EachPage : public testing::TestWithParam<const calc::PageDescription*> {
protected:
    const calc::PageDescription& page() const { return *GetParam(); }
};

TEST_P(EachPage, UsageAndHelpNameThePageAndEveryFieldInOrder) {
    EXPECT_NE(cli::usage().find(std::string(page().name)), std::string::npos);
    const std::string help = cli::help();
    std::string options, names;
    for (const calc::FieldDescription& field : page().fields) {
        options += " [--" + std::string(field.key) + " TEXT]";
        names += (names.empty() ? "" : ", ") + text(calc::nameOf(field));
    }
    const std::size_t call = help.find("  zelvano-cli " + std::string(page().name) + " ");
    ASSERT_NE(call, std::string::npos) << help;
    EXPECT_EQ(help.substr(help.find(" [--", call), options.size() + 1), options + "\n");
    const std::size_t columns = help.find("  " + std::string(page().name) + ":");
    ASSERT_NE(columns, std::string::npos) << help;
    EXPECT_EQ(help.substr(help.find_first_not_of(' ', columns + page().name.size() + 3),
                          names.size() + 1),
              names + "\n");
}

TEST_P(EachPage, ManualPageNamesThePageAndEveryFieldInOrder) {
    std::string synopsis = ".B zelvano\\-cli " + troff(page().name) + "\n";
    std::string names;
    for (const calc::FieldDescription& field : page().fields) {
        synopsis += ".RB [ \\-\\-" + troff(field.key) + "\n.IR TEXT ]\n";
        names += (names.empty() ? "" : ", ") + troff(text(calc::nameOf(field)));
    }
    EXPECT_NE(cli::manualSynopsis().find(synopsis + ".br\n"), std::string::npos)
        << cli::manualSynopsis();
    EXPECT_NE(cli::manualPageList().find(".B " + troff(page().name) + "\n(" + names + ")"),
              std::string::npos)
        << cli::manualPageList();
}

// The scripts' JSON: the page with its tab caption, and its fields in order
// with their names and units (none of the texts needs escaping).
TEST_P(EachPage, PagesJsonHasThePageAndEveryFieldInOrder) {
    std::string entry = "{\"name\": \"" + std::string(page().name) + "\", \"tab\": \"" +
                        text(page().tabCaption) + "\", \"fields\": [";
    for (const calc::FieldDescription& field : page().fields) {
        entry += std::string(&field == page().fields.begin() ? "\n  " : ",\n  ") + "{\"key\": \"" +
                 std::string(field.key) + "\", \"name\": \"" + text(calc::nameOf(field)) +
                 "\", \"unit\": \"" + text(field.unit) + "\"}";
    }
    EXPECT_NE(cli::pagesJson().find(entry + "]}"), std::string::npos) << cli::pagesJson();
}

// Whichever field a press computes, the outcome names it by its index: with
// every field but one filled, the empty one (or, where a guard stops it,
// none).
TEST_P(EachPage, PressReportsTheComputedFieldByItsIndex) {
    for (std::size_t empty = 0; empty < page().fields.size(); ++empty) {
        calc::TextFields fields(page());
        for (std::size_t i = 0; i < fields.size(); ++i) fields[i].setText(i == empty ? u"" : u"2");
        cli::Outcome outcome;
        cli::press(page(), fields, kComma, outcome);
        SCOPED_TRACE(std::string(page().fields[empty].key));
        EXPECT_EQ(outcome.status, cli::Status::ok);
        EXPECT_EQ(outcome.written, static_cast<int>(empty));
        EXPECT_FALSE(fields[empty].isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, EachPage, testing::ValuesIn(calc::kPages),
                         [](const testing::TestParamInfo<const calc::PageDescription*>& info) {
                             return std::string(info.param->name);
                         });

TEST(CliUsage, ListsThePagesInOrder) {
    std::string pages;
    for (const calc::PageDescription* page : calc::kPages)
        pages += (pages.empty() ? "" : "|") + std::string(page->name);
    EXPECT_EQ(cli::usage(),
              "Aufruf: zelvano-cli " + pages +
                  " [--FELD TEXT]... [--batch] [--decimal-separator C] | --help | --version\n");
}

// A batch processor keeps its fields from line to line: a computed field or
// an error must not leak into the next line.
TEST(CliBatch, EachLineStartsFromItsOwnTexts) {
    cli::BatchProcessor processor(calc::launch::kPage, kComma);
    std::string out;
    processor.processText("0\t30\t3\t\n0\t30\t3\t\n10\t20\t\t0\n0\t30\t3\t", out);
    EXPECT_EQ(out,
              "0\t30\t3\t1,02\tok\t\n"
              "0\t30\t3\t1,02\tok\t\n"
              "10\t20\t\t0\terror\tGleitkommadivision durch Null.\n"
              "0\t30\t3\t1,02\tok\t\n");
}

// Each batch has its own format: two of them, side by side, line by line.
TEST(CliBatch, TwoFormatsSideBySide) {
    cli::BatchProcessor comma(calc::speed::kPage, kComma), point(calc::speed::kPage, kPoint);
    std::string commaOut, pointOut;
    for (int line = 0; line < 2; ++line) {
        comma.processLine("\t2,5", commaOut);
        point.processLine("\t2.5", pointOut);
    }
    EXPECT_EQ(commaOut, "9,00\t2,5\tok\t\n9,00\t2,5\tok\t\n");
    EXPECT_EQ(pointOut, "9.00\t2.5\tok\t\n9.00\t2.5\tok\t\n");
}

}  // namespace
