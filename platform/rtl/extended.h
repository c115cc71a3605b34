// Checked extended arithmetic.
//
// Every number the calculators handle is an `Extended`: the x87 80-bit format
// with a 64-bit significand, rounding to nearest with ties to even. The
// operations below behave like the floating-point unit with invalid
// operation, division by zero and overflow unmasked: the fault raises the
// matching error at the operation itself, before its result can be stored
// anywhere. Underflow, denormal operands and inexact results stay silent.
//
//   divide(1, 0)        -> throws EZeroDivide
//   divide(0, 0)        -> throws EInvalidOp
//   multiply(1e4000L, 1e4000L)   -> throws EOverflow
//   toDouble(1e999L)    -> throws EOverflow
//   toDouble(1e-400L)   -> 0.0 (underflow is silent)
//   roundToInt64(2.5)   -> 2,  roundToInt64(-2.5) -> -2,  roundToInt64(3.5) -> 4
//   roundToInt64(9223372036854775808.0) -> throws EInvalidOp
//
// The traps of the floating-point unit are never unmasked: other code in the
// process (the toolkit among it) computes with the default masked
// environment. The faults are read from the exception flags instead: each
// operation clears a fault flag left over from elsewhere before it computes
// and tests the fault flags afterwards.
#pragma once

#include <cstdint>
#include <limits>

namespace rtl {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64 &&
                  std::numeric_limits<Extended>::max_exponent == 16384,
              "long double must be the x87 80-bit extended format");

// The start-up state of the floating-point unit: rounding to nearest with
// ties to even, extended precision, no fault flag set. Traps stay masked.
void initializeFloatingPoint();

// Clears every exception flag, of the x87 unit and of SSE, as
// feclearexcept(FE_ALL_EXCEPT) does, but cheaply when none is set.
void clearExceptionFlags();

Extended add(Extended a, Extended b);
Extended subtract(Extended a, Extended b);
Extended multiply(Extended a, Extended b);
Extended divide(Extended a, Extended b);

// Rounds to the nearest double, ties to even. The sign of a zero stays.
double toDouble(Extended x);

// Rounds to the nearest whole number, ties to even, into a signed 64-bit
// integer. Outside -2^63 .. 2^63-1 (or for NaN) raises EInvalidOp.
std::int64_t roundToInt64(Extended x);

}  // namespace rtl
