// The station capacity page through calc/: riders per train, interval,
// riders per hour in -> the same three after one "Berechnen".
#include "calc/capacity.h"

#include "page_case.h"

namespace {

using namespace calc_test;
using calc::capacity::kPage;
// riders per train, interval, riders per hour
using CapacityCase = PageCase<calc::capacity::kFieldCount>;

// Each test takes one row of kCapacityCases as its parameter, feeds the row's three inputs to the
// page through press, and has expectOutcome compare the result with the same row.
class Capacity : public testing::TestWithParam<CapacityCase> {};

TEST_P(Capacity, OnePress) { expectOutcome(press(kPage, GetParam().in), GetParam()); }

// A row gives a name, the three inputs, the three fields expected afterwards, then optionally a
// message and an error. The empty field is computed: 20 riders every 60 seconds make 20 * 3600 /
// 60 = 1200 per hour, and 32 riders at 1500 per hour need 32 * 3600 / 1500 = 76,80 seconds. The
// ties follow from 3600 / 7200: 1, 3 and 5 riders give 0.5, 1.5 and 2.5, hence 0, 2 and 2. Where
// two inputs are invalid, the expected error shows which is read first.
const CapacityCase kCapacityCases[] = {
    {"PerHour", {"20", "60", ""}, {"20", "60", "1200"}},
    {"Interval", {"20", "", "1200"}, {"20", "60,00", "1200"}},
    {"PerTrain", {"", "60", "1200"}, {"20", "60", "1200"}},
    {"PerHourRounded", {"32", "7", ""}, {"32", "7", "16457"}},
    {"IntervalTwoDecimals", {"32", "", "1500"}, {"32", "76,80", "1500"}},
    {"IntervalRounded", {"30", "", "1400"}, {"30", "77,14", "1400"}},
    {"PerTrainRoundsUp", {"", "50", "1500"}, {"21", "50", "1500"}},
    {"PerTrainRoundsDown", {"", "60", "1224"}, {"20", "60", "1224"}},
    // ties go to the even whole number
    {"TieToZero", {"1", "7200", ""}, {"1", "7200", "0"}},
    {"TieUpToTwo", {"3", "7200", ""}, {"3", "7200", "2"}},
    {"TieDownToTwo", {"5", "7200", ""}, {"5", "7200", "2"}},
    {"TieTrainToTwo", {"", "100", "90"}, {"2", "100", "90"}},
    {"TieTrainToFour", {"", "100", "126"}, {"4", "100", "126"}},
    {"SmallPerTrain", {"", "1", "1"}, {"0", "1", "1"}},
    {"HalfSecond", {"1", "0,5", ""}, {"1", "0,5", "7200"}},
    {"NoThousandsSeparator", {"1", "", "3"}, {"1", "1200,00", "3"}},
    {"ZeroRiders", {"0", "60", ""}, {"0", "60", "0"}},
    {"ZeroRidersInterval", {"0", "", "1200"}, {"0", "0,00", "1200"}},
    {"NegativeInterval", {"20", "-60", ""}, {"20", "-60", "-1200"}},
    {"ZeroIntervalForTrain", {"", "0", "1200"}, {"0", "0", "1200"}},
    {"SeparatorOnlyPerHour", {"20", "", ","}, {"20", "", ","}},
    // guard: riders per hour not above 0 leaves the interval empty
    {"GuardZeroPerHour", {"20", "", "0"}, {"20", "", "0"}},
    {"GuardNegativePerHour", {"20", "", "-5"}, {"20", "", "-5"}},
    // errors write nothing
    {"ZeroInterval", {"20", "0", ""}, {"20", "0", ""}, "", kZeroDivide},
    {"SeparatorOnlyInterval", {"20", ",", ""}, {"20", ",", ""}, "", kZeroDivide},
    {"BeyondSixtyFourBits",
     {"10000000000000000", "1", ""},
     {"10000000000000000", "1", ""},
     "",
     kInvalidOp},
    {"TrainBeyondSixtyFourBits", {"", "1e10", "1e16"}, {"", "1e10", "1e16"}, "", kInvalidOp},
    {"InvalidPerTrain", {"1,2,3", "60", ""}, {"1,2,3", "60", ""}, "", notANumber("1,2,3")},
    {"PerHourStepReadsIntervalFirst",
     {"4,5,6", "1,2,3", ""},
     {"4,5,6", "1,2,3", ""},
     "",
     notANumber("1,2,3")},
    {"IntervalStepReadsPerTrainFirst", {"a", "", "b"}, {"a", "", "b"}, "", notANumber("a")},
    {"PerTrainStepReadsPerHourFirst", {"", "a", "b"}, {"", "a", "b"}, "", notANumber("b")},
    {"Overflow", {"20", "1e-320", ""}, {"20", "1e-320", ""}, "", kOverflow},
    // too many or too few values
    {"AllFilled", {"20", "60", "1200"}, {"20", "60", "1200"}, "Bitte nur zwei Werte angeben!"},
    {"OneFilled", {"20", "", ""}, {"20", "", ""}},
    {"NoneFilled", {"", "", ""}, {"", "", ""}},
};

// Every row becomes a test of its own. GoogleTest accepts only unique test names made of letters,
// digits and underscores, so a new row's name should keep to that.
INSTANTIATE_TEST_SUITE_P(Cases, Capacity, testing::ValuesIn(kCapacityCases), CaseName());

// Uses the input of GuardZeroPerHour but looks at the flag itself, because unchanged fields alone
// would look the same as in OneFilled, where too few values were given.
TEST(CapacityPress, ReportsTheGuard) {
    EXPECT_TRUE(press(kPage, {"20", "", "0"}).click.stoppedByGuard);
}

}  // namespace
