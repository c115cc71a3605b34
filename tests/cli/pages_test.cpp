// The command line's view of the pages: the usage line, the help and the
// manual page name every page and field of the descriptions, a press
// reports the field it computed by its index, and a batch reads and writes
// in its own format, line after line.
#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

#include "calc/pages.h"
#include "calc/speed.h"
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

// Whichever fields a press computes, the outcome names them by their
// index: with as many fields filled as the page takes values, the empty ones.
TEST_P(EachPage, PressReportsTheComputedFieldsByTheirIndex) {
    const std::size_t count = page().fields.size();
    for (std::size_t first = 0; first < count; ++first) {
        // The empty fields from `first` on, as many as the page computes.
        std::uint32_t empty = 0;
        for (std::size_t i = 0; i < count - page().values; ++i)
            empty |= std::uint32_t{1} << ((first + i) % count);
        calc::TextFields fields(page());
        for (std::size_t i = 0; i < count; ++i) fields[i].setText(((empty >> i) & 1u) ? u"" : u"2");
        cli::Outcome outcome;
        cli::press(page(), fields, kComma, outcome);
        SCOPED_TRACE(std::string(page().fields[first].key));
        EXPECT_EQ(outcome.status, cli::Status::ok);
        EXPECT_EQ(outcome.written, empty);
        for (const calc::TextField& field : fields) EXPECT_FALSE(field.isEmpty());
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

// The speed page, except that a first field reading "oom", "rtl-oom" or
// "length" makes the press fail as a library or the run-time library can:
// out of memory, or an exception of the standard library.
calc::ClickResult failingCompute(calc::PageFields fields, const calc::Notice& notice,
                                 const rtl::NumberFormat& format) {
    const std::u16string text = fields[0].text();
    if (text == u"oom") throw std::bad_alloc();
    if (text == u"rtl-oom") throw rtl::EOutOfMemory();
    if (text == u"length") throw std::length_error("basic_string::_M_create");
    return calc::speed::compute(fields, notice, format);
}

calc::PageDescription failingPage() {
    calc::PageDescription page = calc::speed::kPage;
    page.compute = failingCompute;
    return page;
}

// A press names none of the library's exceptions: any that is not the
// program's own gives one German message; running out of memory is no
// outcome at all, and goes on to the caller.
TEST(CliPress, ForeignExceptionsGiveAGermanMessageAndOutOfMemoryGoesOn) {
    const calc::PageDescription page = failingPage();
    calc::TextFields fields(page);
    cli::Outcome outcome;
    fields[0].setText(u"length");
    cli::press(page, fields, kComma, outcome);
    EXPECT_EQ(outcome.status, cli::Status::error);
    EXPECT_EQ(outcome.message, u"Unerwarteter interner Fehler.");
    for (const char16_t* given : {u"oom", u"rtl-oom"}) {
        fields[0].setText(given);
        EXPECT_THROW(cli::press(page, fields, kComma, outcome), std::exception) << text(given);
    }
}

// A row that runs out of memory is answered as such, with empty fields; the
// lines before and after it are answered as usual, and the processor
// counts it.
TEST(CliBatch, OutOfMemoryGivesItsRowAndTheBatchGoesOn) {
    const calc::PageDescription page = failingPage();
    cli::BatchProcessor processor(page, kComma);
    std::string out;
    processor.processText("\t10\noom\t\nlength\t\n100\t\nrtl-oom\t1\n", out);
    EXPECT_EQ(out,
              "36,00\t10\tok\t\n"
              "\t\terror\tZu wenig Arbeitsspeicher.\n"
              "length\t\terror\tUnerwarteter interner Fehler.\n"
              "100\t27,77777778\tok\t\n"
              "\t\terror\tZu wenig Arbeitsspeicher.\n");
    EXPECT_EQ(processor.unanswered(), 2u);
    EXPECT_EQ(processor.firstUnanswered(), 2u);
}

// A line is held up to kMaxLine bytes, its CR not counted; a longer one is
// answered as such, counted as a line, and the next is answered as usual.
TEST(CliBatch, ALineLongerThanTheLimitIsAnsweredAsSuch) {
    cli::BatchProcessor processor(calc::speed::kPage, kComma);
    const std::string longest(cli::kMaxLine, 'x');
    std::string out;
    processor.processLine(longest + "\r", out);
    EXPECT_EQ(out, "\t\terror\tZeile 1 hat 1 Spalte, erwartet sind 2.\n");
    out.clear();
    processor.processLine(longest + "x", out);
    processor.processLine("\t10", out);
    EXPECT_EQ(out,
              "\t\terror\tZeile 2 ist länger als 16 MiB (16777216 Bytes ohne Zeilenende) und "
              "wurde übergangen.\n"
              "36,00\t10\tok\t\n");
    EXPECT_EQ(processor.unanswered(), 0u);
}

}  // namespace
