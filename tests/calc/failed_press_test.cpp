// A press that fails changes no field: on every page of calc::kPages, over
// thousands of seeded field combinations (numbers, zero, negative numbers,
// texts that are no number, values beyond the range and empty fields), a
// press that raises an error leaves every field's text exactly as it was.
// A step that wrote its result and then read a field that raises would
// leave the window with a result beside an error box.
//
// ZELVANO_PRESS_SEED=<n> runs with another seed; a failure names the seed
// and the fields before and after.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "calc/pages.h"
#include "page_case.h"

namespace {

using namespace calc_test;

constexpr int kPressesPerPage = 4000;

// The texts a field is given, by kind.
// clang-format off
const char* const kValid[] = {"12", "0,5", "3", "30", "1E2", "250,75", "0,0001", "7"};
const char* const kZero[] = {"0", "-0", "0,0", "0E5"};
const char* const kNegative[] = {"-3", "-0,5", "-1E3", "-27,5"};
const char* const kHuge[] = {"1e4932", "1e999", "1e-4950", "9e4931", "1e400", "-1e4000"};
const char* const kInvalid[] = {"1,2,3", "abc", " ", "1.5", "--1", "1e", "<b>1</b>", ","};
// clang-format on

template <std::size_t N>
const char* pickFrom(std::mt19937& random, const char* const (&texts)[N]) {
    return texts[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// One field's text: empty, or one of the kinds above.
const char* fieldText(std::mt19937& random) {
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    switch (kind) {
    case 0:
    case 1: return "";
    case 2: return pickFrom(random, kZero);
    case 3: return pickFrom(random, kNegative);
    case 4: return pickFrom(random, kHuge);
    case 5:
    case 6: return pickFrom(random, kInvalid);
    default: return pickFrom(random, kValid);
    }
}

unsigned seed() {
    const char* chosen = std::getenv("ZELVANO_PRESS_SEED");
    return chosen ? unsigned(std::strtoul(chosen, nullptr, 10)) : 20261216u;
}

std::string describe(const calc::PageDescription& page, const calc::TextFields& before,
                     const calc::TextFields& after) {
    std::string text;
    for (std::size_t i = 0; i < page.fields.size(); ++i) {
        text += "\n  --" + std::string(page.fields[i].key) + ": '" +
                rtl::toUtf8(before[i].value()) + "' -> '" + rtl::toUtf8(after[i].value()) + "'";
    }
    return text;
}

// Which of `count` fields to leave empty so that `values` are filled, drawn
// at random one after the other among those still filled.
std::vector<bool> emptyFields(std::mt19937& random, std::size_t count, std::size_t values) {
    std::vector<bool> empty(count, false);
    for (std::size_t left = count - values; left > 0; --left) {
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, left + values - 1)(random);
        std::size_t i = 0;
        while (empty[i] || at-- > 0) ++i;
        empty[i] = true;
    }
    return empty;
}

class FailedPress : public testing::TestWithParam<const calc::PageDescription*> {};

TEST_P(FailedPress, ChangesNoField) {
    const calc::PageDescription& page = *GetParam();
    const unsigned runSeed = seed();
    const auto index = std::find(std::begin(calc::kPages), std::end(calc::kPages), &page);
    std::mt19937 random(runSeed + unsigned(index - std::begin(calc::kPages)));
    int failed = 0;
    int written = 0;
    for (int round = 0; round < kPressesPerPage; ++round) {
        calc::TextFields fields(page);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const char* text = fieldText(random);
            fields[i].setText(rtl::fromUtf8(text));
        }
        // Half of the presses have exactly as many fields filled as the page
        // takes values, and the others empty, which the steps compute.
        if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
            const std::vector<bool> empty = emptyFields(random, fields.size(), page.values);
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (empty[i]) {
                    fields[i].setText(std::u16string());
                } else if (fields[i].isEmpty()) {
                    const char* text = pickFrom(random, kValid);
                    fields[i].setText(rtl::fromUtf8(text));
                }
            }
        }
        const rtl::NumberFormat& format = round % 5 == 0 ? kPoint : kComma;
        const calc::TextFields before = fields;
        bool raised = false;
        try {
            const calc::ClickResult click =
                page.compute(fields.all(), [](const std::u16string&) {}, format);
            if (click.written) ++written;
        } catch (const rtl::Exception&) {
            raised = true;
        }
        if (!raised) continue;
        ++failed;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].value() != before[i].value()) {
                FAIL() << "page " << page.name << ", seed " << runSeed << ", press " << round
                       << ": the press raised an error and changed the field --"
                       << page.fields[i].key << describe(page, before, fields);
            }
        }
    }
    // The generated fields reach both outcomes often.
    EXPECT_GE(failed, kPressesPerPage / 10) << "presses that raised an error on " << page.name;
    EXPECT_GE(written, kPressesPerPage / 20) << "presses that wrote a result on " << page.name;
}

INSTANTIATE_TEST_SUITE_P(Pages, FailedPress, testing::ValuesIn(calc::kPages),
                         [](const testing::TestParamInfo<const calc::PageDescription*>& info) {
                             return std::string(info.param->name);
                         });

}  // namespace
