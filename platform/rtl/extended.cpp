#include "extended.h"

#include <cfenv>
#include <cmath>

#include "errors.h"

namespace rtl {

namespace {

constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Throws the error for the first fault the last operation raised, in the
// order the floating-point unit reports them: invalid before division by
// zero before overflow. The flags are cleared first, so the next operation
// starts from a clean state.
void raisePendingFault() {
    const int raised = std::fetestexcept(kFaults);
    if (raised == 0) return;
    std::feclearexcept(FE_ALL_EXCEPT);
    if (raised & FE_INVALID) throw EInvalidOp();
    if (raised & FE_DIVBYZERO) throw EZeroDivide();
    throw EOverflow();
}

// The operands and the result pass through volatile objects: the compiler may
// neither fold an operation on constants at build time (no flag would be
// raised at run time) nor move it across the flag calls.
template <typename Result, typename Operation>
Result checked(Extended a, Extended b, Operation operation) {
    volatile Extended left = a;
    volatile Extended right = b;
    std::feclearexcept(FE_ALL_EXCEPT);
    volatile Result result = operation(left, right);
    raisePendingFault();
    return result;
}

}  // namespace

void initializeFloatingPoint() {
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

Extended add(Extended a, Extended b) {
    return checked<Extended>(a, b, [](Extended x, Extended y) { return x + y; });
}

Extended subtract(Extended a, Extended b) {
    return checked<Extended>(a, b, [](Extended x, Extended y) { return x - y; });
}

Extended multiply(Extended a, Extended b) {
    return checked<Extended>(a, b, [](Extended x, Extended y) { return x * y; });
}

Extended divide(Extended a, Extended b) {
    return checked<Extended>(a, b, [](Extended x, Extended y) { return x / y; });
}

double toDouble(Extended x) {
    return checked<double>(x, 0, [](Extended v, Extended) { return static_cast<double>(v); });
}

std::int64_t roundToInt64(Extended x) {
    // llrintl rounds in the current mode (to nearest, ties to even) and
    // raises the invalid flag for values outside the 64-bit range.
    return checked<std::int64_t>(x, 0, [](Extended v, Extended) {
        return static_cast<std::int64_t>(std::llrint(v));
    });
}

}  // namespace rtl
