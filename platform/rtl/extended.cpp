#include "extended.h"

#include <cfenv>
#include <cmath>

#include "errors.h"

namespace rtl {

namespace {

// The fault flags of the x87 status word: invalid operation, division by
// zero, overflow (the same bits as FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW).
constexpr unsigned kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
// Every exception flag, in the x87 status word and in MXCSR alike.
constexpr unsigned kAllFlags = 0x3F;

// Extended arithmetic runs on the x87 unit alone, so its status word holds
// every flag an operation below can raise. Reading it (fnstsw) costs a few
// cycles, against the full environment save and load of feclearexcept.
// The "memory" clobber keeps the compiler from moving the operation's
// volatile loads and stores across the flag accesses.
unsigned short x87Status() {
    unsigned short status;
    __asm__ volatile("fnstsw %0" : "=am"(status) : : "memory");
    return status;
}

void clearX87Flags() { __asm__ volatile("fnclex" : : : "memory"); }

// Throws the error for the first fault the last operation raised, in the
// order the floating-point unit reports them: invalid before division by
// zero before overflow. The flags are cleared first, so the next operation
// starts from a clean state.
void raisePendingFault() {
    const unsigned raised = x87Status() & kFaults;
    if (raised == 0) return;
    clearExceptionFlags();
    if (raised & FE_INVALID) throw EInvalidOp();
    if (raised & FE_DIVBYZERO) throw EZeroDivide();
    throw EOverflow();
}

// The operands and the result pass through volatile objects: the compiler may
// neither fold an operation on constants at build time (no flag would be
// raised at run time) nor move it across the flag accesses. A fault flag left
// over from elsewhere is cleared first; the flags of masked conditions
// (inexact, underflow, denormal) are never tested and may stay.
template <typename Result, typename Operation>
Result checked(Extended a, Extended b, Operation operation) {
    volatile Extended left = a;
    volatile Extended right = b;
    if (x87Status() & kFaults) clearX87Flags();
    volatile Result result = operation(left, right);
    raisePendingFault();
    return result;
}

}  // namespace

void initializeFloatingPoint() {
    std::fesetround(FE_TONEAREST);
    std::feclearexcept(FE_ALL_EXCEPT);
}

void clearExceptionFlags() {
    if (x87Status() & kAllFlags) clearX87Flags();
    unsigned mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr) : : "memory");
    if (mxcsr & kAllFlags) {
        mxcsr &= ~kAllFlags;
        __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr) : "memory");
    }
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
