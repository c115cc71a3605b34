#include "capacity.h"

#include "field_ops.h"

namespace calc::capacity {

namespace {

using namespace rtl;

constexpr Extended kSecondsPerHour = 3600;

// 3600 ÷ interval × riders per train, as a whole number.
void ridersPerHourStep(Press& press) {
    if (!press.onlyEmpty(RidersPerHour, {Interval, RidersPerTrain})) return;
    const double interval = press.readAsDouble(Interval);
    const double perTrain = press.readAsDouble(RidersPerTrain);
    const double perHour = toDouble(multiply(divide(kSecondsPerHour, interval), perTrain));
    press.writeWhole(RidersPerHour, roundToInt64(perHour));
}

// 3600 × riders per train ÷ riders per hour, 2 decimals; nothing unless the
// riders per hour are above 0.
void intervalStep(Press& press) {
    if (!press.onlyEmpty(Interval, {RidersPerHour, RidersPerTrain})) return;
    const double perTrain = press.readAsDouble(RidersPerTrain);
    const double perHour = press.readAsDouble(RidersPerHour);
    // Written as a negation so that a NaN is stopped as well as zero and negative values, before
    // the division below.
    if (!(perHour > 0)) {
        press.noteStoppedByGuard();
        return;
    }
    press.write(Interval, toDouble(divide(multiply(kSecondsPerHour, perTrain), perHour)), 2);
}

// riders per hour × interval ÷ 3600, as a whole number.
void ridersPerTrainStep(Press& press) {
    if (!press.onlyEmpty(RidersPerTrain, {Interval, RidersPerHour})) return;
    const double perHour = press.readAsDouble(RidersPerHour);
    const double interval = press.readAsDouble(Interval);
    // For 1500 riders per hour and 50 s: 75000 / 3600 = 20.83, written as 21.
    const double perTrain = toDouble(divide(multiply(perHour, interval), kSecondsPerHour));
    press.writeWhole(RidersPerTrain, roundToInt64(perTrain));
}

}  // namespace

ClickResult compute(PageFields fields, const Notice& notice, const rtl::NumberFormat& format) {
    Press press(fields, format);
    if (press.filledCount() > kPage.values) press.showNotice(notice, kPage.notice);
    ridersPerHourStep(press);
    intervalStep(press);
    ridersPerTrainStep(press);
    return press.result();
}

void clear(PageFields fields) { clearFields(fields, {Interval, RidersPerHour, RidersPerTrain}); }

}  // namespace calc::capacity
