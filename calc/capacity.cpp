#include "capacity.h"

#include "field_ops.h"

namespace calc {

namespace {

using namespace rtl;

constexpr Extended kSecondsPerHour = 3600;

enum State : bool { Empty = false, Filled = true };

// Whether the fields are as a step needs them, tested in the order interval,
// riders per hour, riders per train.
bool fieldsAre(const CapacityFields& page, State interval, State perHour, State perTrain) {
    return !page.interval.isEmpty() == interval && !page.ridersPerHour.isEmpty() == perHour &&
           !page.ridersPerTrain.isEmpty() == perTrain;
}

void writeWhole(Field& field, double value, ClickResult& click) {
    writeWholeNumber(field, roundToInt64(value));
    click.written = &field;
}

// 3600 ÷ interval × riders per train, as a whole number.
void ridersPerHourStep(const CapacityFields& page, ClickResult& click) {
    if (!fieldsAre(page, Filled, Empty, Filled)) return;
    const double interval = readFieldAsDouble(page.interval);
    const double perTrain = readFieldAsDouble(page.ridersPerTrain);
    writeWhole(page.ridersPerHour, toDouble(multiply(divide(kSecondsPerHour, interval), perTrain)),
               click);
}

// 3600 × riders per train ÷ riders per hour, 2 decimals; nothing unless the
// riders per hour are above 0.
void intervalStep(const CapacityFields& page, ClickResult& click) {
    if (!fieldsAre(page, Empty, Filled, Filled)) return;
    const double perTrain = readFieldAsDouble(page.ridersPerTrain);
    const double perHour = readFieldAsDouble(page.ridersPerHour);
    if (!(perHour > 0)) {
        click.stoppedByGuard = true;
        return;
    }
    writeField(page.interval, toDouble(divide(multiply(kSecondsPerHour, perTrain), perHour)), 2);
    click.written = &page.interval;
}

// riders per hour × interval ÷ 3600, as a whole number.
void ridersPerTrainStep(const CapacityFields& page, ClickResult& click) {
    if (!fieldsAre(page, Filled, Filled, Empty)) return;
    const double perHour = readFieldAsDouble(page.ridersPerHour);
    const double interval = readFieldAsDouble(page.interval);
    writeWhole(page.ridersPerTrain, toDouble(divide(multiply(perHour, interval), kSecondsPerHour)),
               click);
}

}  // namespace

ClickResult computeCapacity(const CapacityFields& page, const Notice& notice) {
    ClickResult click;
    if (fieldsAre(page, Filled, Filled, Filled)) {
        notice(kCapacityNotice);
        click.noticeShown = true;
    }
    ridersPerHourStep(page, click);
    intervalStep(page, click);
    ridersPerTrainStep(page, click);
    return click;
}

void clearCapacity(const CapacityFields& page) {
    clearFields({&page.interval, &page.ridersPerHour, &page.ridersPerTrain});
}

}  // namespace calc
