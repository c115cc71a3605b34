// The speed converter through calc/: km/h, m/s in -> the same two after one
// "Berechnen". The value is used as read, in extended precision.
#include "calc/speed.h"

#include "page_case.h"

namespace {

using namespace calc_test;
using calc::speed::kPage;
using SpeedCase = PageCase<calc::speed::kFieldCount>;  // km/h, m/s

class Speed : public testing::TestWithParam<SpeedCase> {};

TEST_P(Speed, OnePress) { expectOutcome(press(kPage, GetParam().in), GetParam()); }

const SpeedCase kSpeedCases[] = {
    {"Ten", {"", "10"}, {"36,00", "10"}},
    {"One", {"", "1"}, {"3,60", "1"}},
    {"Zero", {"", "0"}, {"0,00", "0"}},
    {"Rounded", {"", "27,78"}, {"100,01", "27,78"}},
    // the extended product is exactly 1,125 / 3,375: the half goes up
    {"HalfUp", {"", "0,3125"}, {"1,13", "0,3125"}},
    {"HalfUpAgain", {"", "0,9375"}, {"3,38", "0,9375"}},
    {"Negative", {"", "-10"}, {"-36,00", "-10"}},
    {"Hundred", {"100", ""}, {"100", "27,77777778"}},
    {"ThirtySix", {"36", ""}, {"36", "10,00000000"}},
    {"OneKmh", {"1", ""}, {"1", "0,27777778"}},
    {"HundredTwenty", {"120", ""}, {"120", "33,33333333"}},
    {"ZeroKmh", {"0", ""}, {"0", "0,00000000"}},
    // back again: the extended value as read gives the round figure
    {"BackToHundred", {"", "27,77777778"}, {"100,00", "27,77777778"}},
    {"BackToHundredTwenty", {"", "33,33333333"}, {"120,00", "33,33333333"}},
    // beyond a double, still within extended: no rounding to a double here
    {"BeyondDouble", {"", "1e400"}, {"3,6E400", "1e400"}},
    {"Invalid", {"1,2,3", ""}, {"1,2,3", ""}, "", notANumber("1,2,3")},
    {"BothFilled", {"100", "27"}, {"100", "27"}, "Bitte nur einen Wert angeben!"},
    {"BothFilledOneInvalid", {"1,2,3", "27"}, {"1,2,3", "27"}, "Bitte nur einen Wert angeben!"},
    {"BothEmpty", {"", ""}, {"", ""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Speed, testing::ValuesIn(kSpeedCases), CaseName());

TEST(SpeedPress, OverflowWritesNothing) {
    // 4 × 10^4931 fits the extended range; 3,6 times it does not.
    const std::string huge = "4" + std::string(4931, '0');
    const Outcome outcome = press(kPage, {"", huge.c_str()});
    EXPECT_EQ(outcome.error, kOverflow);
    EXPECT_EQ(outcome.fields[0], "");
}

}  // namespace
