#include "capacity.h"

#include "field_ops.h"

namespace calc::capacity {

namespace {

using namespace rtl;

constexpr Extended kSecondsPerHour = 3600;

enum State : bool { Empty = false, Filled = true };

// Whether the fields are as a step needs them, tested in the order interval,
// riders per hour, riders per train.
bool fieldsAre(const Press& press, State interval, State perHour, State perTrain) {
    return !press.isEmpty(Interval) == interval && !press.isEmpty(RidersPerHour) == perHour &&
           !press.isEmpty(RidersPerTrain) == perTrain;
}

// 3600 ÷ interval × riders per train, as a whole number.
void ridersPerHourStep(Press& press) {
    if (!fieldsAre(press, Filled, Empty, Filled)) return;
    const double interval = press.readAsDouble(Interval);
    const double perTrain = press.readAsDouble(RidersPerTrain);
    const double perHour = toDouble(multiply(divide(kSecondsPerHour, interval), perTrain));
    press.writeWhole(RidersPerHour, roundToInt64(perHour));
}

// 3600 × riders per train ÷ riders per hour, 2 decimals; nothing unless the
// riders per hour are above 0.
void intervalStep(Press& press) {
    if (!fieldsAre(press, Empty, Filled, Filled)) return;
    const double perTrain = press.readAsDouble(RidersPerTrain);
    const double perHour = press.readAsDouble(RidersPerHour);
    if (!(perHour > 0)) {
        press.noteStoppedByGuard();
        return;
    }
    press.write(Interval, toDouble(divide(multiply(kSecondsPerHour, perTrain), perHour)), 2);
}

// riders per hour × interval ÷ 3600, as a whole number.
void ridersPerTrainStep(Press& press) {
    if (!fieldsAre(press, Filled, Filled, Empty)) return;
    const double perHour = press.readAsDouble(RidersPerHour);
    const double interval = press.readAsDouble(Interval);
    const double perTrain = toDouble(divide(multiply(perHour, interval), kSecondsPerHour));
    press.writeWhole(RidersPerTrain, roundToInt64(perTrain));
}

}  // namespace

ClickResult compute(PageFields fields, const Notice& notice, const rtl::NumberFormat& format) {
    Press press(fields, format);
    if (fieldsAre(press, Filled, Filled, Filled)) press.showNotice(notice, kPage.notice);
    ridersPerHourStep(press);
    intervalStep(press);
    ridersPerTrainStep(press);
    return press.result();
}

void clear(PageFields fields) { clearFields(fields, {Interval, RidersPerHour, RidersPerTrain}); }

}  // namespace calc::capacity
