#include "launch.h"

#include <cmath>

#include "field_ops.h"

namespace calc {

namespace {

using namespace rtl;

// The time read for a guard is compared with 0 as read, not as a double.
bool timeAboveZero(const LaunchFields& page, ClickResult& result) {
    if (readField(page.time) > 0) return true;
    result.stoppedByGuard = true;
    return false;
}

// The acceleration is multiplied by g in extended precision; only the
// product is rounded to a double.
double accelerationTimesGravity(const LaunchFields& page) {
    return toDouble(multiply(readField(page.acceleration), kStandardGravity));
}

void write(Field& field, Extended result, int decimals, ClickResult& click) {
    writeField(field, result, decimals);
    click.written = &field;
}

// (target − initial) ÷ time ÷ g, with its sign; 2 decimals.
void accelerationStep(const LaunchFields& page, ClickResult& click) {
    if (!onlyEmpty(page.acceleration, {&page.initialSpeed, &page.targetSpeed, &page.time})) return;
    if (!timeAboveZero(page, click)) return;
    const double initial = readFieldAsDouble(page.initialSpeed);
    const double target = readFieldAsDouble(page.targetSpeed);
    const double time = readFieldAsDouble(page.time);
    const double acceleration =
        toDouble(divide(divide(subtract(target, initial), time), kStandardGravity));
    write(page.acceleration, acceleration, 2, click);
}

// |initial − target| ÷ (acceleration × g); 1 decimal. No guard: an
// acceleration of 0 is a division by zero.
void timeStep(const LaunchFields& page, ClickResult& click) {
    if (!onlyEmpty(page.time, {&page.initialSpeed, &page.targetSpeed, &page.acceleration})) return;
    const double initial = readFieldAsDouble(page.initialSpeed);
    const double target = readFieldAsDouble(page.targetSpeed);
    const double ag = accelerationTimesGravity(page);
    const double time = toDouble(divide(subtract(initial, target), ag));
    write(page.time, std::fabs(time), 1, click);
}

// |initial + (acceleration × g) × time|; 8 decimals.
void targetSpeedStep(const LaunchFields& page, ClickResult& click) {
    if (!onlyEmpty(page.targetSpeed, {&page.initialSpeed, &page.time, &page.acceleration})) return;
    if (!timeAboveZero(page, click)) return;
    const double initial = readFieldAsDouble(page.initialSpeed);
    const double ag = accelerationTimesGravity(page);
    const double time = readFieldAsDouble(page.time);
    const double target = toDouble(add(initial, multiply(ag, time)));
    write(page.targetSpeed, std::fabs(target), 8, click);
}

// |target − (acceleration × g) × time|; 8 decimals.
void initialSpeedStep(const LaunchFields& page, ClickResult& click) {
    if (!onlyEmpty(page.initialSpeed, {&page.targetSpeed, &page.time, &page.acceleration})) return;
    if (!timeAboveZero(page, click)) return;
    const double ag = accelerationTimesGravity(page);
    const double time = readFieldAsDouble(page.time);
    const double target = readFieldAsDouble(page.targetSpeed);
    const double initial = toDouble(subtract(target, multiply(ag, time)));
    write(page.initialSpeed, std::fabs(initial), 8, click);
}

}  // namespace

ClickResult computeLaunch(const LaunchFields& page, const Notice& notice) {
    ClickResult click;
    if (allFilled({&page.initialSpeed, &page.targetSpeed, &page.time, &page.acceleration})) {
        notice(kLaunchNotice);
        click.noticeShown = true;
    }
    accelerationStep(page, click);
    timeStep(page, click);
    targetSpeedStep(page, click);
    initialSpeedStep(page, click);
    return click;
}

void clearLaunch(const LaunchFields& page) {
    clearFields({&page.initialSpeed, &page.targetSpeed, &page.time, &page.acceleration});
}

}  // namespace calc
