// The launch page through calc/: initial speed, target speed, time,
// acceleration in -> the same four after one "Berechnen".
#include "calc/launch.h"

#include "page_case.h"

namespace {

using namespace calc_test;
using calc::launch::kPage;
using LaunchCase = PageCase<calc::launch::kFieldCount>;  // initial, target, time, acceleration

class Launch : public testing::TestWithParam<LaunchCase> {};

TEST_P(Launch, OnePress) { expectOutcome(press(kPage, GetParam().in), GetParam()); }

const LaunchCase kLaunchCases[] = {
    // acceleration, with its sign, 2 decimals
    {"Acceleration", {"0", "30", "3", ""}, {"0", "30", "3", "1,02"}},
    {"Deceleration", {"30", "0", "3", ""}, {"30", "0", "3", "-1,02"}},
    {"NoChange", {"5", "5", "2", ""}, {"5", "5", "2", "0,00"}},
    {"FractionalTime", {"0", "100", "2,5", ""}, {"0", "100", "2,5", "4,08"}},
    // time, absolute, 1 decimal
    {"Time", {"0", "30", "", "1"}, {"0", "30", "3,1", "1"}},
    {"TimeBraking", {"30", "0", "", "1"}, {"30", "0", "3,1", "1"}},
    {"TimeExact", {"0", "100", "", "4"}, {"0", "100", "2,5", "4"}},
    {"TimeZero", {"5", "5", "", "1"}, {"5", "5", "0,0", "1"}},
    // target and initial speed, absolute, 8 decimals
    {"Target", {"10", "", "3", "1"}, {"10", "39,41995000", "3", "1"}},
    {"TargetFromRest", {"0", "", "2,5", "4"}, {"0", "98,06650000", "2,5", "4"}},
    {"Initial", {"", "30", "3", "1"}, {"0,58005000", "30", "3", "1"}},
    {"InitialAbsolute", {"", "10", "3", "1"}, {"19,41995000", "10", "3", "1"}},
    // chained use: the rounded acceleration is what is read back
    {"ChainedTarget", {"10", "", "3", "1,02"}, {"10", "40,00834900", "3", "1,02"}},
    {"ChainedNegative", {"30", "", "3", "-1,02"}, {"30", "0,00834900", "3", "-1,02"}},
    // guards: a time not above 0 stops silently
    {"GuardZeroTime", {"0", "30", "0", ""}, {"0", "30", "0", ""}},
    {"GuardZeroTimeComma", {"0", "30", "0,0", ""}, {"0", "30", "0,0", ""}},
    {"GuardNegativeTime", {"0", "", "-3", "1"}, {"0", "", "-3", "1"}},
    {"GuardInitial", {"", "30", "-3", "1"}, {"", "30", "-3", "1"}},
    {"GuardBeforeInvalidText", {"1,2,3", "30", "0", ""}, {"1,2,3", "30", "0", ""}},
    // errors leave every field as it was
    {"ZeroAcceleration", {"10", "20", "", "0"}, {"10", "20", "", "0"}, "", kZeroDivide},
    {"ZeroOverZero", {"10", "10", "", "0"}, {"10", "10", "", "0"}, "", kInvalidOp},
    {"InvalidTime", {"0", "30", "1,2,3", ""}, {"0", "30", "1,2,3", ""}, "", notANumber("1,2,3")},
    {"TimeReadFirst", {"x", "30", "1,2,3", ""}, {"x", "30", "1,2,3", ""}, "", notANumber("1,2,3")},
    {"ReadOrderWithoutGuard", {"a", "b", "", "1"}, {"a", "b", "", "1"}, "", notANumber("a")},
    {"BlankIsNotEmpty", {" ", "30", "3", ""}, {" ", "30", "3", ""}, "", notANumber(" ")},
    {"DoubleOverflow", {"1e999", "", "3", "1"}, {"1e999", "", "3", "1"}, "", kOverflow},
    {"ResultOverflow", {"0", "1e308", "1e-300", ""}, {"0", "1e308", "1e-300", ""}, "", kOverflow},
    // too many or too few values
    {"AllFilled", {"0", "30", "3", "1"}, {"0", "30", "3", "1"}, "Bitte nur drei Werte angeben!"},
    {"AllFilledInvalid",
     {"0", "30", "1,2,3", "1"},
     {"0", "30", "1,2,3", "1"},
     "Bitte nur drei Werte angeben!"},
    {"TwoEmpty", {"0", "30", "", ""}, {"0", "30", "", ""}},
    {"AllEmpty", {"", "", "", ""}, {"", "", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Launch, testing::ValuesIn(kLaunchCases), CaseName());

TEST(LaunchPress, ReportsWhatItDid) {
    const Outcome written = press(kPage, {"0", "30", "3", ""});
    EXPECT_NE(written.click.written, 0u);
    EXPECT_EQ(written.written, calc::launch::Acceleration);
    EXPECT_TRUE(press(kPage, {"0", "30", "0", ""}).click.stoppedByGuard);
    EXPECT_TRUE(press(kPage, {"0", "30", "3", "1"}).click.noticeShown);
    const Outcome none = press(kPage, {"0", "", "", ""});
    EXPECT_EQ(none.click.written, 0u);
    EXPECT_FALSE(none.click.stoppedByGuard);
}

TEST(LaunchFullStop, WritesAndReadsWithTheFullStop) {
    EXPECT_EQ(press(kPage, {"0", "30", "3", ""}, kPoint).fields[3], "1.02");
    EXPECT_EQ(press(kPage, {"10", "", "3", "1.02"}, kPoint).fields[1], "40.00834900");
    EXPECT_EQ(press(kPage, {"0", "30", "2,5", ""}, kPoint).error, notANumber("2,5"));
}

// The format travels with each press: two pages side by side, one with the
// comma and one with the full stop, each reads and writes its own.
TEST(LaunchFormats, TwoSeparatorsSideBySide) {
    calc::TextFields comma(kPage), point(kPage);
    for (calc::TextFields* fields : {&comma, &point}) {
        (*fields)[calc::launch::InitialSpeed].setText(u"0");
        (*fields)[calc::launch::TargetSpeed].setText(u"30");
    }
    comma[calc::launch::Time].setText(u"2,5");
    point[calc::launch::Time].setText(u"2.5");
    const calc::Notice noNotice = [](const std::u16string&) { ADD_FAILURE() << "a notice"; };
    kPage.compute(comma.all(), noNotice, kComma);
    kPage.compute(point.all(), noNotice, kPoint);
    EXPECT_EQ(comma[calc::launch::Acceleration].value(), u"1,22");
    EXPECT_EQ(point[calc::launch::Acceleration].value(), u"1.22");
}

}  // namespace
