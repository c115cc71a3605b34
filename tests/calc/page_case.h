// One press of "Berechnen" on a page given as field texts: what the fields
// hold afterwards, which notice was shown and which error was raised.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/field.h"
#include "rtl/decimal_separator.h"
#include "rtl/errors.h"

namespace calc_test {

struct Outcome {
    std::vector<std::string> fields;  // UTF-8
    std::string notice;               // empty: none shown
    std::string error;                // the error's message; empty: none
    calc::ClickResult click;
};

// Runs `compute(fields..., notice)` on text fields holding `texts`.
template <std::size_t N, typename Compute>
Outcome press(const std::array<const char*, N>& texts, Compute compute) {
    std::array<calc::TextField, N> fields;
    for (std::size_t i = 0; i < N; ++i) fields[i].setText(rtl::fromUtf8(texts[i]));
    Outcome outcome;
    const calc::Notice notice = [&](const std::u16string& text) {
        EXPECT_TRUE(outcome.notice.empty()) << "a second notice";
        outcome.notice = rtl::toUtf8(text);
    };
    try {
        outcome.click = compute(fields, notice);
    } catch (const rtl::Exception& error) {
        outcome.error = rtl::toUtf8(error.message());
    }
    for (const auto& field : fields) outcome.fields.push_back(rtl::toUtf8(field.value()));
    return outcome;
}

// The decimal comma for the duration of a test.
class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override { rtl::setDecimalSeparator(u','); }
    void TearDown() override { rtl::setDecimalSeparator(u'.'); }
};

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

template <std::size_t N>
void expectOutcome(const Outcome& outcome, const PageCase<N>& expected) {
    EXPECT_EQ(outcome.fields, std::vector<std::string>(expected.out.begin(), expected.out.end()));
    EXPECT_EQ(outcome.notice, expected.notice);
    EXPECT_EQ(outcome.error, expected.error);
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
