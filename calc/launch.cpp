#include "launch.h"

#include <cmath>

#include "field_ops.h"

namespace calc::launch {

namespace {

using namespace rtl;

// The time read for a guard is compared with 0 as read, not as a double.
bool timeAboveZero(Press& press) {
    if (press.read(Time) > 0) return true;
    press.noteStoppedByGuard();
    return false;
}

// The acceleration is multiplied by g in extended precision; only the
// product is rounded to a double.
double accelerationTimesGravity(const Press& press) {
    return toDouble(multiply(press.read(Acceleration), kStandardGravity));
}

// (target − initial) ÷ time ÷ g, with its sign; 2 decimals.
void accelerationStep(Press& press) {
    if (!press.onlyEmpty(Acceleration, {InitialSpeed, TargetSpeed, Time})) return;
    if (!timeAboveZero(press)) return;
    const double initial = press.readAsDouble(InitialSpeed);
    const double target = press.readAsDouble(TargetSpeed);
    const double time = press.readAsDouble(Time);
    const double acceleration =
        toDouble(divide(divide(subtract(target, initial), time), kStandardGravity));
    press.write(Acceleration, acceleration, 2);
}

// |initial − target| ÷ (acceleration × g); 1 decimal. No guard: an
// acceleration of 0 is a division by zero.
void timeStep(Press& press) {
    if (!press.onlyEmpty(Time, {InitialSpeed, TargetSpeed, Acceleration})) return;
    const double initial = press.readAsDouble(InitialSpeed);
    const double target = press.readAsDouble(TargetSpeed);
    const double ag = accelerationTimesGravity(press);
    const double time = toDouble(divide(subtract(initial, target), ag));
    press.write(Time, std::fabs(time), 1);
}

// |initial + (acceleration × g) × time|; 8 decimals.
void targetSpeedStep(Press& press) {
    if (!press.onlyEmpty(TargetSpeed, {InitialSpeed, Time, Acceleration})) return;
    if (!timeAboveZero(press)) return;
    const double initial = press.readAsDouble(InitialSpeed);
    const double ag = accelerationTimesGravity(press);
    const double time = press.readAsDouble(Time);
    const double target = toDouble(add(initial, multiply(ag, time)));
    press.write(TargetSpeed, std::fabs(target), 8);
}

// |target − (acceleration × g) × time|; 8 decimals.
void initialSpeedStep(Press& press) {
    if (!press.onlyEmpty(InitialSpeed, {TargetSpeed, Time, Acceleration})) return;
    if (!timeAboveZero(press)) return;
    const double ag = accelerationTimesGravity(press);
    const double time = press.readAsDouble(Time);
    const double target = press.readAsDouble(TargetSpeed);
    const double initial = toDouble(subtract(target, multiply(ag, time)));
    press.write(InitialSpeed, std::fabs(initial), 8);
}

}  // namespace

ClickResult compute(PageFields fields, const Notice& notice, const rtl::NumberFormat& format) {
    Press press(fields, format);
    if (press.filledCount() > kPage.values) press.showNotice(notice, kPage.notice);
    accelerationStep(press);
    timeStep(press);
    targetSpeedStep(press);
    initialSpeedStep(press);
    return press.result();
}

void clear(PageFields fields) {
    clearFields(fields, {InitialSpeed, TargetSpeed, Time, Acceleration});
}

}  // namespace calc::launch
