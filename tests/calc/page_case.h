// One press of "Berechnen" on a page given as field texts: what the fields
// hold afterwards, which notice was shown and which error was raised.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "calc/page.h"
#include "calc/text_fields.h"
#include "rtl/errors.h"
#include "rtl/number_format.h"

namespace calc_test {

inline constexpr rtl::NumberFormat kComma{u','};
inline constexpr rtl::NumberFormat kPoint{u'.'};

struct Outcome {
    std::vector<std::string> fields;  // UTF-8
    std::string notice;               // empty: none shown
    std::string error;                // the error's message; empty: none
    calc::ClickResult click;
    std::size_t written = 0;  // the first field the press wrote; the field count: none
};

// Presses the page's "Berechnen" once on text fields holding `texts`, one
// for each field of the page in its order, reading and writing in `format`.
inline Outcome press(const calc::PageDescription& page, const std::vector<const char*>& texts,
                     const rtl::NumberFormat& format = kComma) {
    EXPECT_EQ(texts.size(), page.fields.size()) << "a text for each field of " << page.name;
    calc::TextFields fields(page);
    for (std::size_t i = 0; i < texts.size() && i < fields.size(); ++i) {
        if (!texts[i]) {
            ADD_FAILURE() << "no text for the field " << page.fields[i].key << " of " << page.name;
            continue;
        }
        fields[i].setText(rtl::fromUtf8(texts[i]));
    }
    Outcome outcome;
    const calc::Notice notice = [&](const std::u16string& text) {
        EXPECT_TRUE(outcome.notice.empty()) << "a second notice";
        outcome.notice = rtl::toUtf8(text);
    };
    try {
        outcome.click = page.compute(fields.all(), notice, format);
    } catch (const rtl::Exception& error) {
        outcome.error = rtl::toUtf8(error.message());
    }
    outcome.written = 0;
    while (outcome.written < fields.size() && !outcome.click.wrote(outcome.written))
        ++outcome.written;
    for (const calc::TextField& field : fields)
        outcome.fields.push_back(rtl::toUtf8(field.value()));
    return outcome;
}

template <std::size_t N>
Outcome press(const calc::PageDescription& page, const std::array<const char*, N>& texts,
              const rtl::NumberFormat& format = kComma) {
    return press(page, std::vector<const char*>(texts.begin(), texts.end()), format);
}

// One row of a page's table: the field texts before and after one press,
// the notice shown and the error raised (empty: none).
template <std::size_t N>
struct PageCase {
    const char* name;
    std::array<const char*, N> in;
    std::array<const char*, N> out;
    const char* notice = "";
    std::string error = "";
};

// A row written for fewer fields than the page has leaves the last ones null.
template <std::size_t N>
void expectOutcome(const Outcome& outcome, const PageCase<N>& expected) {
    std::vector<std::string> out;
    for (const char* text : expected.out) {
        if (!text) ADD_FAILURE() << "no expected text for every field";
        out.emplace_back(text ? text : "");
    }
    EXPECT_EQ(outcome.fields, out);
    EXPECT_EQ(outcome.notice, expected.notice);
    EXPECT_EQ(outcome.error, expected.error);
}

// A row as a failing test shows it: its name, the texts in and out, the
// notice and the error.
template <std::size_t N>
void PrintTo(const PageCase<N>& row, std::ostream* out) {
    const auto texts = [out](const std::array<const char*, N>& fields) {
        *out << '{';
        for (std::size_t i = 0; i < N; ++i)
            *out << (i ? ", " : "") << '"' << (fields[i] ? fields[i] : "(none)") << '"';
        *out << '}';
    };
    *out << row.name << ": ";
    texts(row.in);
    *out << " -> ";
    texts(row.out);
    if (*row.notice) *out << ", notice \"" << row.notice << '"';
    if (!row.error.empty()) *out << ", error \"" << row.error << '"';
}

// Names each instantiated case after its row.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

inline constexpr char kZeroDivide[] = "Gleitkommadivision durch Null";
inline constexpr char kInvalidOp[] = "Ungültige Gleitkommaoperation";
inline constexpr char kOverflow[] = "Gleitkommaüberlauf";

inline std::string notANumber(const std::string& text) {
    return "'" + text + "' ist kein gültiger Gleitkommawert";
}

}  // namespace calc_test

namespace calc {

// A page as a parameterised test names it: by its command-line name.
inline void PrintTo(const PageDescription* page, std::ostream* out) {
    *out << (page ? page->name : "(no page)");
}

}  // namespace calc
