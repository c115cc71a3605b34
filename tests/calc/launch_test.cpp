// The launch page through calc/: initial speed, target speed, time,
// acceleration in -> the same four after one "Berechnen".
#include "calc/launch.h"

#include "page_case.h"

namespace {

using namespace calc_test;
using Fields = std::array<const char*, 4>;

Outcome pressLaunch(const Fields& texts) {
    return press(texts, [](auto& f, const calc::Notice& notice) {
        return calc::computeLaunch({f[0], f[1], f[2], f[3]}, notice);
    });
}

using LaunchCase = PageCase<4>;

class Launch : public CommaLocale, public testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, OnePress) { expectOutcome(pressLaunch(GetParam().in), GetParam()); }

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
    {"AllFilledInvalid", {"0", "30", "1,2,3", "1"}, {"0", "30", "1,2,3", "1"}, "Bitte nur drei Werte angeben!"},
    {"TwoEmpty", {"0", "30", "", ""}, {"0", "30", "", ""}},
    {"AllEmpty", {"", "", "", ""}, {"", "", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Launch, testing::ValuesIn(kLaunchCases), CaseName());

TEST_F(CommaLocale, LaunchReportsWhatItDid) {
    EXPECT_NE(pressLaunch({"0", "30", "3", ""}).click.written, nullptr);
    EXPECT_TRUE(pressLaunch({"0", "30", "0", ""}).click.stoppedByGuard);
    EXPECT_TRUE(pressLaunch({"0", "30", "3", "1"}).click.noticeShown);
    const Outcome none = pressLaunch({"0", "", "", ""});
    EXPECT_EQ(none.click.written, nullptr);
    EXPECT_FALSE(none.click.stoppedByGuard);
}

TEST(LaunchFullStop, WritesAndReadsWithTheFullStop) {
    rtl::setDecimalSeparator(u'.');
    EXPECT_EQ(pressLaunch({"0", "30", "3", ""}).fields[3], "1.02");
    EXPECT_EQ(pressLaunch({"10", "", "3", "1.02"}).fields[1], "40.00834900");
    EXPECT_EQ(pressLaunch({"0", "30", "2,5", ""}).error, notANumber("2,5"));
}

TEST_F(CommaLocale, LaunchClearEmptiesAllFour) {
    std::array<calc::TextField, 4> f{calc::TextField(u"1"), calc::TextField(u"2"),
                                     calc::TextField(u"3"), calc::TextField(u"4")};
    calc::clearLaunch({f[0], f[1], f[2], f[3]});
    for (const auto& field : f) EXPECT_TRUE(field.isEmpty());
}

}  // namespace
