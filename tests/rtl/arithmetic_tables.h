// The arithmetic's tables: operands and the results the x87 unit gives for
// them (value bits, or the fault). The program's own arithmetic must give
// these on every processor; on x86-64 the same rows are checked against the
// hardware itself, so a row cannot drift from what the x87 does.
#pragma once

// The rows are aligned as tables, by hand:
// clang-format off

#include <cstdint>
#include <vector>

#include "extended_cases.h"

namespace cases {

// Selects the function that apply calls and the name that opName gives. Neither switch has a
// default, so a new value needs a case in both; without one it would fall through to the "?" or
// the default Extended at their ends.
enum class Op { Add, Subtract, Multiply, Divide };

// Returns string literals, which live as long as the program, so the caller has nothing to copy or
// free.
inline const char* opName(Op op) {
    switch (op) {
        case Op::Add: return "add";
        case Op::Subtract: return "subtract";
        case Op::Multiply: return "multiply";
        case Op::Divide: return "divide";
    }
    // Reached only by a value that is none of the four enumerators.
    return "?";
}

// Runs a row through the program's own arithmetic; the x87 side has its own switch in
// evaluateOnX87. The order of the operands counts: Subtract is a - b and Divide is a / b, the same
// order in which the hardware functions take them.
inline Extended apply(Op op, Extended a, Extended b) {
    switch (op) {
        case Op::Add: return rtl::add(a, b);
        case Op::Subtract: return rtl::subtract(a, b);
        case Op::Multiply: return rtl::multiply(a, b);
        case Op::Divide: return rtl::divide(a, b);
    }
    // Only for a value outside the enumeration; it keeps the function returning something on every
    // path.
    return Extended();
}

// One operation with its expected outcome. The rows are filled by position, so changing the order
// of the members means changing every row. Where a fault is expected the result is written as {}
// and says nothing: it must not be compared, or a fault row would seem to demand a particular
// value.
struct ArithmeticRow {
    // Describes the case in words; the bits beside it are what counts.
    const char* what;
    Op op;
    // The left operand: what is subtracted from, or the dividend.
    Extended a;
    Extended b;
    // Fault::None makes result the expectation; any other value is itself the expected outcome.
    Fault fault;
    Extended result;  // when no fault
};

// The vector is built on the first call and shared by all later ones. Because the function is
// inline, every source file that includes this header gets the same table, and the returned
// reference stays valid while the program runs normally.
inline const std::vector<ArithmeticRow>& arithmeticTable() {
    // bits takes the sign with the exponent, then the significand with its leading 1 written out.
    // The exponent is biased by 0x3FFF: 0x4000 with 0xC000000000000000 is 1.5 × 2 = 3. A unit in
    // the last place of 1 is 2^-63, so adding 2^-64 (exponent 0x3FFF - 64 = 0x3FBF) is exactly
    // half a unit, and the even neighbour wins. Just below 1 the units are half as large, so there
    // the tie lies at 2^-65. Exponent 0 has the scale of exponent 1, which is why two denormals of
    // 0x4000000000000000 add up to the smallest normal.
    static const std::vector<ArithmeticRow> rows = {
        {"1 + 2 = 3", Op::Add, bits(0x3FFF, 0x8000000000000000), bits(0x4000, 0x8000000000000000), Fault::None, bits(0x4000, 0xC000000000000000)},
        {"1 + 2^-64: a tie, 1 stays (even)", Op::Add, bits(0x3FFF, 0x8000000000000000), bits(0x3FBF, 0x8000000000000000), Fault::None, bits(0x3FFF, 0x8000000000000000)},
        {"(1 + ulp) + 2^-64: a tie, up to even", Op::Add, bits(0x3FFF, 0x8000000000000001), bits(0x3FBF, 0x8000000000000000), Fault::None, bits(0x3FFF, 0x8000000000000002)},
        {"1 + a little over 2^-64: up", Op::Add, bits(0x3FFF, 0x8000000000000000), bits(0x3FBF, 0x8000000000000001), Fault::None, bits(0x3FFF, 0x8000000000000001)},
        {"1 - 2^-65: a tie below 1, up to 1", Op::Subtract, bits(0x3FFF, 0x8000000000000000), bits(0x3FBE, 0x8000000000000000), Fault::None, bits(0x3FFF, 0x8000000000000000)},
        {"1 - (2^-65 + a little): down", Op::Subtract, bits(0x3FFF, 0x8000000000000000), bits(0x3FBE, 0x8000000000000001), Fault::None, bits(0x3FFE, 0xFFFFFFFFFFFFFFFF)},
        {"(1 + ulp) - 1: exact, 2^-63", Op::Subtract, bits(0x3FFF, 0x8000000000000001), bits(0x3FFF, 0x8000000000000000), Fault::None, bits(0x3FC0, 0x8000000000000000)},
        {"1 - 1 = +0", Op::Subtract, bits(0x3FFF, 0x8000000000000000), bits(0x3FFF, 0x8000000000000000), Fault::None, bits(0x0000, 0x0000000000000000)},
        {"-1 + 1 = +0", Op::Add, bits(0xBFFF, 0x8000000000000000), bits(0x3FFF, 0x8000000000000000), Fault::None, bits(0x0000, 0x0000000000000000)},
        {"-0 + -0 = -0", Op::Add, bits(0x8000, 0x0000000000000000), bits(0x8000, 0x0000000000000000), Fault::None, bits(0x8000, 0x0000000000000000)},
        {"-0 - 0 = -0", Op::Subtract, bits(0x8000, 0x0000000000000000), bits(0x0000, 0x0000000000000000), Fault::None, bits(0x8000, 0x0000000000000000)},
        {"0 - 0 = +0", Op::Subtract, bits(0x0000, 0x0000000000000000), bits(0x0000, 0x0000000000000000), Fault::None, bits(0x0000, 0x0000000000000000)},
        {"largest + largest overflows", Op::Add, bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), Fault::Overflow, {}},
        {"-largest - largest overflows", Op::Subtract, bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), Fault::Overflow, {}},
        {"largest + half its ulp: a tie, rounds up beyond", Op::Add, bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), bits(0x7FBE, 0x8000000000000000), Fault::Overflow, {}},
        {"largest + just under half its ulp stays", Op::Add, bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), bits(0x7FBD, 0xFFFFFFFFFFFFFFFF), Fault::None, bits(0x7FFE, 0xFFFFFFFFFFFFFFFF)},
        {"inf - inf is invalid", Op::Subtract, bits(0x7FFF, 0x8000000000000000), bits(0x7FFF, 0x8000000000000000), Fault::Invalid, {}},
        {"inf + inf = inf", Op::Add, bits(0x7FFF, 0x8000000000000000), bits(0x7FFF, 0x8000000000000000), Fault::None, bits(0x7FFF, 0x8000000000000000)},
        {"inf - largest = inf", Op::Subtract, bits(0x7FFF, 0x8000000000000000), bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), Fault::None, bits(0x7FFF, 0x8000000000000000)},
        {"smallest normal - largest denormal = smallest denormal", Op::Subtract, bits(0x0001, 0x8000000000000000), bits(0x0000, 0x7FFFFFFFFFFFFFFF), Fault::None, bits(0x0000, 0x0000000000000001)},
        {"denormal + denormal becomes normal", Op::Add, bits(0x0000, 0x4000000000000000), bits(0x0000, 0x4000000000000000), Fault::None, bits(0x0001, 0x8000000000000000)},
        {"pseudo-denormal + 0 is encoded afresh", Op::Add, bits(0x0000, 0x8000000000000000), bits(0x0000, 0x0000000000000000), Fault::None, bits(0x0001, 0x8000000000000000)},
        {"quiet NaN + 1 = the NaN", Op::Add, bits(0x7FFF, 0xC000000000000001), bits(0x3FFF, 0x8000000000000000), Fault::None, bits(0x7FFF, 0xC000000000000001)},
        {"1 - quiet NaN = the NaN", Op::Subtract, bits(0x3FFF, 0x8000000000000000), bits(0x7FFF, 0xC000000000000001), Fault::None, bits(0x7FFF, 0xC000000000000001)},
        {"two quiet NaNs: the larger significand", Op::Add, bits(0x7FFF, 0xC000000000000000), bits(0x7FFF, 0xC000000000000001), Fault::None, bits(0x7FFF, 0xC000000000000001)},
        {"quiet NaNs of equal significand: the positive one", Op::Add, bits(0xFFFF, 0xC000000000000001), bits(0x7FFF, 0xC000000000000001), Fault::None, bits(0x7FFF, 0xC000000000000001)},
        {"signalling NaN + quiet NaN is invalid", Op::Add, bits(0x7FFF, 0x8000000000000001), bits(0x7FFF, 0xC000000000000001), Fault::Invalid, {}},
        {"signalling NaN + 1 is invalid", Op::Add, bits(0x3FFF, 0x8000000000000000), bits(0x7FFF, 0x8000000000000001), Fault::Invalid, {}},
        {"unnormal + 1 is invalid", Op::Add, bits(0x3FFF, 0x4000000000000000), bits(0x3FFF, 0x8000000000000000), Fault::Invalid, {}},
        {"pseudo-infinity + 0 is invalid", Op::Add, bits(0x7FFF, 0x0000000000000000), bits(0x0000, 0x0000000000000000), Fault::Invalid, {}},
        {"pseudo-NaN + quiet NaN is invalid", Op::Add, bits(0x7FFF, 0x4000000000000000), bits(0x7FFF, 0xC000000000000001), Fault::Invalid, {}},
        {"-1 × -1 = 1", Op::Multiply, bits(0xBFFF, 0x8000000000000000), bits(0xBFFF, 0x8000000000000000), Fault::None, bits(0x3FFF, 0x8000000000000000)},
        {"-0 × 5 = -0", Op::Multiply, bits(0x8000, 0x0000000000000000), bits(0x4001, 0xA000000000000000), Fault::None, bits(0x8000, 0x0000000000000000)},
        {"0 × inf is invalid", Op::Multiply, bits(0x0000, 0x0000000000000000), bits(0x7FFF, 0x8000000000000000), Fault::Invalid, {}},
        {"inf × -2 = -inf", Op::Multiply, bits(0x7FFF, 0x8000000000000000), bits(0xC000, 0x8000000000000000), Fault::None, bits(0xFFFF, 0x8000000000000000)},
        {"largest × 2 overflows", Op::Multiply, bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), bits(0x4000, 0x8000000000000000), Fault::Overflow, {}},
        {"2^16383 × 2 overflows", Op::Multiply, bits(0x7FFE, 0x8000000000000000), bits(0x4000, 0x8000000000000000), Fault::Overflow, {}},
        {"smallest normal × 0.5: a denormal", Op::Multiply, bits(0x0001, 0x8000000000000000), bits(0x3FFE, 0x8000000000000000), Fault::None, bits(0x0000, 0x4000000000000000)},
        {"smallest denormal × 0.5: a tie, to 0", Op::Multiply, bits(0x0000, 0x0000000000000001), bits(0x3FFE, 0x8000000000000000), Fault::None, bits(0x0000, 0x0000000000000000)},
        {"3 denormal units × 0.5: a tie, to 2 (even)", Op::Multiply, bits(0x0000, 0x0000000000000003), bits(0x3FFE, 0x8000000000000000), Fault::None, bits(0x0000, 0x0000000000000002)},
        {"smallest normal × (1 - 2^-64): rounds up into the normal range", Op::Multiply, bits(0x0001, 0x8000000000000000), bits(0x3FFE, 0xFFFFFFFFFFFFFFFF), Fault::None, bits(0x0001, 0x8000000000000000)},
        {"2^-16320 × 2^-64: an exact denormal", Op::Multiply, bits(0x003F, 0x8000000000000000), bits(0x3FBF, 0x8000000000000000), Fault::None, bits(0x0000, 0x2000000000000000)},
        {"2^-8000 × 2^-8500: below half the smallest denormal, 0", Op::Multiply, bits(0x20BF, 0x8000000000000000), bits(0x1ECB, 0x8000000000000000), Fault::None, bits(0x0000, 0x0000000000000000)},
        {"quiet NaN × 0 = the NaN", Op::Multiply, bits(0x7FFF, 0xC000000000000001), bits(0x0000, 0x0000000000000000), Fault::None, bits(0x7FFF, 0xC000000000000001)},
        {"1 / 3", Op::Divide, bits(0x3FFF, 0x8000000000000000), bits(0x4000, 0xC000000000000000), Fault::None, bits(0x3FFD, 0xAAAAAAAAAAAAAAAB)},
        {"2 / 3", Op::Divide, bits(0x4000, 0x8000000000000000), bits(0x4000, 0xC000000000000000), Fault::None, bits(0x3FFE, 0xAAAAAAAAAAAAAAAB)},
        {"10 / 9.80665", Op::Divide, bits(0x4002, 0xA000000000000000), bits(0x4002, 0x9CE809D495182A99), Fault::None, bits(0x3FFF, 0x82860F94F87857C4)},
        {"1 / 0 divides by zero", Op::Divide, bits(0x3FFF, 0x8000000000000000), bits(0x0000, 0x0000000000000000), Fault::ZeroDivide, {}},
        {"-5 / 0 divides by zero", Op::Divide, bits(0xC001, 0xA000000000000000), bits(0x0000, 0x0000000000000000), Fault::ZeroDivide, {}},
        {"smallest denormal / -0 divides by zero", Op::Divide, bits(0x0000, 0x0000000000000001), bits(0x8000, 0x0000000000000000), Fault::ZeroDivide, {}},
        {"0 / 0 is invalid", Op::Divide, bits(0x0000, 0x0000000000000000), bits(0x0000, 0x0000000000000000), Fault::Invalid, {}},
        {"inf / inf is invalid", Op::Divide, bits(0x7FFF, 0x8000000000000000), bits(0x7FFF, 0x8000000000000000), Fault::Invalid, {}},
        {"inf / 0 = inf, no fault", Op::Divide, bits(0x7FFF, 0x8000000000000000), bits(0x0000, 0x0000000000000000), Fault::None, bits(0x7FFF, 0x8000000000000000)},
        {"-0 / inf = -0", Op::Divide, bits(0x8000, 0x0000000000000000), bits(0x7FFF, 0x8000000000000000), Fault::None, bits(0x8000, 0x0000000000000000)},
        {"quiet NaN / 0 = the NaN, no fault", Op::Divide, bits(0x7FFF, 0xC000000000000001), bits(0x0000, 0x0000000000000000), Fault::None, bits(0x7FFF, 0xC000000000000001)},
        {"largest / 0.5 overflows", Op::Divide, bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), bits(0x3FFE, 0x8000000000000000), Fault::Overflow, {}},
        {"1 / largest: a denormal", Op::Divide, bits(0x3FFF, 0x8000000000000000), bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), Fault::None, bits(0x0000, 0x2000000000000000)},
        {"smallest normal / 3: a denormal, rounded", Op::Divide, bits(0x0001, 0x8000000000000000), bits(0x4000, 0xC000000000000000), Fault::None, bits(0x0000, 0x2AAAAAAAAAAAAAAB)},
    };
    // The rows are handed out const, since all callers share the one vector.
    return rows;
}

// One conversion to double. The expected double is kept as its 64 raw bits because a comparison of
// doubles would take -0 for +0 and would find a NaN unequal to itself.
struct ToDoubleRow {
    const char* what;
    Extended x;
    // Overflow is for finite values that round beyond the largest double; Invalid is for
    // signalling NaNs and for encodings that the x87 doesn't support. An infinity converts without
    // a fault.
    Fault fault;
    std::uint64_t result;  // the double's bits, when no fault
};

// Built once and shared, like arithmeticTable. The cases lie on both sides of each rounding
// boundary, so a changed row should keep its neighbours' distance from the tie.
inline const std::vector<ToDoubleRow>& toDoubleTable() {
    // A normal double keeps 53 of the 64 significand bits, so the low 11 are rounded away: 0x400
    // there is a tie and 0x800 one unit. 0x8000000000000C00 is 1 plus one and a half units and
    // goes to two units, the even choice. The exponent falls by 0x3C00, so 0x3FFD becomes 0x3FD
    // for 1/3. From 0x3C00 downwards the result is a denormal double or zero, with fewer bits
    // kept, unless rounding lifts it to the smallest normal. At 0x43FE, the low bits 0x3FF still
    // give the largest double, while 0x400 carries into 2^1024 and overflows.
    static const std::vector<ToDoubleRow> rows = {
        {"1 / 3 to the nearest double", bits(0x3FFD, 0xAAAAAAAAAAAAAAAB), Fault::None, 0x3FD5555555555555ULL},
        {"1 + 2^-53: a tie, to even (1)", bits(0x3FFF, 0x8000000000000400), Fault::None, 0x3FF0000000000000ULL},
        {"1 + 3 × 2^-53: a tie, up to even", bits(0x3FFF, 0x8000000000000C00), Fault::None, 0x3FF0000000000002ULL},
        {"just above a tie: up", bits(0x3FFF, 0x8000000000000401), Fault::None, 0x3FF0000000000001ULL},
        {"-(just below a tie): down", bits(0xBFFF, 0x80000000000003FF), Fault::None, 0xBFF0000000000000ULL},
        {"below the tie above the largest double: the largest double", bits(0x43FE, 0xFFFFFFFFFFFFFBFF), Fault::None, 0x7FEFFFFFFFFFFFFFULL},
        {"the tie above the largest double overflows", bits(0x43FE, 0xFFFFFFFFFFFFFC00), Fault::Overflow, {}},
        {"-2^1024 overflows", bits(0xC3FF, 0x8000000000000000), Fault::Overflow, {}},
        {"the largest extended overflows", bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), Fault::Overflow, {}},
        {"just below the smallest normal double rounds up to it", bits(0x3C00, 0xFFFFFFFFFFFFFFFF), Fault::None, 0x0010000000000000ULL},
        {"a denormal double, rounded once", bits(0x3BFF, 0xAAAAAAAAAAAAAAAB), Fault::None, 0x0005555555555555ULL},
        {"2^-1075, half the smallest double: a tie, to +0", bits(0x3BCC, 0x8000000000000000), Fault::None, 0x0000000000000000ULL},
        {"-(2^-1075 + a little): the smallest double, negative", bits(0xBBCC, 0x8000000000000001), Fault::None, 0x8000000000000001ULL},
        {"an extended denormal: -0", bits(0x8000, 0x7FFFFFFFFFFFFFFF), Fault::None, 0x8000000000000000ULL},
        {"-0 stays -0", bits(0x8000, 0x0000000000000000), Fault::None, 0x8000000000000000ULL},
        {"infinity", bits(0x7FFF, 0x8000000000000000), Fault::None, 0x7FF0000000000000ULL},
        {"a quiet NaN keeps sign and top fraction bits", bits(0xFFFF, 0xC000000000000801), Fault::None, 0xFFF8000000000001ULL},
        {"a signalling NaN is invalid", bits(0x7FFF, 0x8000000000000001), Fault::Invalid, {}},
        {"an unnormal is invalid", bits(0x3FFF, 0x4000000000000000), Fault::Invalid, {}},
        {"a pseudo-infinity is invalid", bits(0x7FFF, 0x0000000000000000), Fault::Invalid, {}},
        {"a pseudo-denormal: its value, far below the double range", bits(0x0000, 0x8000000000000000), Fault::None, 0x0000000000000000ULL},
    };
    // The reference is to the static vector, so callers need no copy of it.
    return rows;
}

// One rounding to a signed 64-bit integer, to nearest with ties to even, not the truncation of a
// C++ cast: 1.5 gives 2.
struct RoundToInt64Row {
    const char* what;
    Extended x;
    // A value beyond the integer's range is Invalid, not Overflow, and so are infinities and NaNs,
    // quiet ones included.
    Fault fault;
    std::int64_t result;  // when no fault
};

// The rows near 2^63 check that the range is tested after rounding and that it is not symmetric:
// -2^63 has an integer, 2^63 has none.
inline const std::vector<RoundToInt64Row>& roundToInt64Table() {
    // The significand is itself the integer when the exponent is 0x403E (0x3FFF + 63); with 0x403D
    // it counts halves. So 0xFFFFFFFFFFFFFFFD is 2^63 - 1.5, a tie that goes to the even 2^63 - 2.
    // One bit pattern further on but one, 0xFFFFFFFFFFFFFFFF is 2^63 - 0.5, which rounds to 2^63:
    // out of range when positive, but exactly INT64_MIN when negative.
    static const std::vector<RoundToInt64Row> rows = {
        {"0.5: a tie, to 0", bits(0x3FFE, 0x8000000000000000), Fault::None, 0LL},
        {"1.5: a tie, to 2", bits(0x3FFF, 0xC000000000000000), Fault::None, 2LL},
        {"2.5: a tie, to 2", bits(0x4000, 0xA000000000000000), Fault::None, 2LL},
        {"-2.5: a tie, to -2", bits(0xC000, 0xA000000000000000), Fault::None, -2LL},
        {"3.5: a tie, to 4", bits(0x4000, 0xE000000000000000), Fault::None, 4LL},
        {"20.83 goes to 21", bits(0x4003, 0xA6A3D70A3D70A3D7), Fault::None, 21LL},
        {"-0.4 goes to 0", bits(0xBFFD, 0xCCCCCCCCCCCCCCCD), Fault::None, 0LL},
        {"2^63 - 1 fits", bits(0x403D, 0xFFFFFFFFFFFFFFFE), Fault::None, INT64_MAX},
        {"2^63 - 1.5: a tie, to 2^63 - 2", bits(0x403D, 0xFFFFFFFFFFFFFFFD), Fault::None, 9223372036854775806LL},
        {"2^63 - 0.5: a tie, to 2^63, beyond the range", bits(0x403D, 0xFFFFFFFFFFFFFFFF), Fault::Invalid, {}},
        {"-(2^63 - 0.5): a tie, to -2^63", bits(0xC03D, 0xFFFFFFFFFFFFFFFF), Fault::None, INT64_MIN},
        {"-2^63 fits", bits(0xC03E, 0x8000000000000000), Fault::None, INT64_MIN},
        {"2^63 does not", bits(0x403E, 0x8000000000000000), Fault::Invalid, {}},
        {"-2^63 - 1 does not", bits(0xC03E, 0x8000000000000001), Fault::Invalid, {}},
        {"the largest extended does not", bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), Fault::Invalid, {}},
        {"a denormal goes to 0", bits(0x0000, 0x0000000000000001), Fault::None, 0LL},
        {"-0 goes to 0", bits(0x8000, 0x0000000000000000), Fault::None, 0LL},
        {"infinity is invalid", bits(0x7FFF, 0x8000000000000000), Fault::Invalid, {}},
        {"a quiet NaN is invalid", bits(0x7FFF, 0xC000000000000000), Fault::Invalid, {}},
        {"an unnormal is invalid", bits(0x3FFF, 0x4000000000000000), Fault::Invalid, {}},
    };
    // Same lifetime as the other tables: one vector, built at the first call.
    return rows;
}

// One comparison of a with b. The relation and the fault depend on the kind of comparison as well
// as on the operands, so the kind is part of the row.
struct CompareRow {
    const char* what;
    Extended a;
    Extended b;
    // True for the comparisons by size, where any NaN is Invalid; false for == and !=, where a
    // quiet NaN is merely unequal and only signalling NaNs and unsupported encodings are Invalid.
    bool ordered;
    Fault fault;
    // How a stands to b: Less means a < b. In a row with ordered false, only Equal or Unordered
    // can be expected.
    Order order;  // when no fault
};

// When adding a row with ordered false, write Unordered for any two unequal operands:
// evaluateOnX87 turns Less and Greater into Unordered there, so 1 against 2 would not come back as
// Less.
inline const std::vector<CompareRow>& compareTable() {
    // The rows show where comparing raw bits would go wrong. Zeros of both signs are equal
    // although their sign bits differ. A pseudo-denormal, exponent 0 with the leading bit set,
    // equals the number with exponent 1 and the same significand. Among negative numbers the
    // larger significand is the smaller value, so -1 is greater than -(1 + ulp).
    static const std::vector<CompareRow> rows = {
        {"1 < 2", bits(0x3FFF, 0x8000000000000000), bits(0x4000, 0x8000000000000000), true, Fault::None, Order::Less},
        {"2 > 1", bits(0x4000, 0x8000000000000000), bits(0x3FFF, 0x8000000000000000), true, Fault::None, Order::Greater},
        {"-0 == +0", bits(0x8000, 0x0000000000000000), bits(0x0000, 0x0000000000000000), false, Fault::None, Order::Equal},
        {"-0 <= +0", bits(0x8000, 0x0000000000000000), bits(0x0000, 0x0000000000000000), true, Fault::None, Order::Equal},
        {"-1 < -0", bits(0xBFFF, 0x8000000000000000), bits(0x8000, 0x0000000000000000), true, Fault::None, Order::Less},
        {"smallest denormal > 0", bits(0x0000, 0x0000000000000001), bits(0x0000, 0x0000000000000000), true, Fault::None, Order::Greater},
        {"-smallest denormal < -0", bits(0x8000, 0x0000000000000001), bits(0x8000, 0x0000000000000000), true, Fault::None, Order::Less},
        {"pseudo-denormal == smallest normal", bits(0x0000, 0x8000000000000000), bits(0x0001, 0x8000000000000000), false, Fault::None, Order::Equal},
        {"infinity > largest", bits(0x7FFF, 0x8000000000000000), bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), true, Fault::None, Order::Greater},
        {"-infinity < -largest", bits(0xFFFF, 0x8000000000000000), bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), true, Fault::None, Order::Less},
        {"1 < 1 + ulp", bits(0x3FFF, 0x8000000000000000), bits(0x3FFF, 0x8000000000000001), true, Fault::None, Order::Less},
        {"-1 > -(1 + ulp)", bits(0xBFFF, 0x8000000000000000), bits(0xBFFF, 0x8000000000000001), true, Fault::None, Order::Greater},
        {"a quiet NaN equals nothing, not even itself", bits(0x7FFF, 0xC000000000000000), bits(0x7FFF, 0xC000000000000000), false, Fault::None, Order::Unordered},
        {"a quiet NaN in an ordered comparison is invalid", bits(0x7FFF, 0xC000000000000000), bits(0x3FFF, 0x8000000000000000), true, Fault::Invalid, {}},
        {"a signalling NaN is invalid even for ==", bits(0x7FFF, 0x8000000000000001), bits(0x3FFF, 0x8000000000000000), false, Fault::Invalid, {}},
        {"an unnormal is invalid for ==", bits(0x3FFF, 0x4000000000000000), bits(0x3FFF, 0x8000000000000000), false, Fault::Invalid, {}},
    };
    // Returned by reference like the other tables.
    return rows;
}

// One widening of a double. Each finite double fits the extended format exactly, so no row
// involves rounding, and a signalling NaN is the one case that faults.
struct FromDoubleRow {
    const char* what;
    // The double's raw pattern, so that a signalling NaN reaches the conversion unchanged. The
    // member shares its name with the function bits, which the rows below can still call because
    // they stand outside the struct.
    std::uint64_t bits;
    Fault fault;
    Extended result;  // when no fault
};

// The table covers both zero and denormal inputs, whose leading significand bit isn't implied by
// the double's encoding and has to be found or left clear.
inline const std::vector<FromDoubleRow>& fromDoubleTable() {
    // The exponent grows by 0x3C00 and the 53-bit significand moves up by 11 bits. For 0.1, 0x3FB
    // becomes 0x3FFB, and 0x1999999999999A, the fraction with its implied 1, becomes
    // 0xCCCCCCCCCCCCD000. A NaN's payload moves the same way: 0x123 becomes 0x91800. The smallest
    // denormal double is 2^-1074, well within the normal extended range, so it gets the exponent
    // 0x3FFF - 1074 = 0x3BCD and a leading 1.
    static const std::vector<FromDoubleRow> rows = {
        {"1", 0x3FF0000000000000ULL, Fault::None, bits(0x3FFF, 0x8000000000000000)},
        {"0.1", 0x3FB999999999999AULL, Fault::None, bits(0x3FFB, 0xCCCCCCCCCCCCD000)},
        {"-0", 0x8000000000000000ULL, Fault::None, bits(0x8000, 0x0000000000000000)},
        {"the smallest denormal double becomes normal", 0x0000000000000001ULL, Fault::None, bits(0x3BCD, 0x8000000000000000)},
        {"the largest double", 0x7FEFFFFFFFFFFFFFULL, Fault::None, bits(0x43FE, 0xFFFFFFFFFFFFF800)},
        {"-infinity", 0xFFF0000000000000ULL, Fault::None, bits(0xFFFF, 0x8000000000000000)},
        {"a quiet NaN keeps its payload", 0xFFF8000000000123ULL, Fault::None, bits(0xFFFF, 0xC000000000091800)},
        {"a signalling NaN is invalid", 0x7FF0000000000001ULL, Fault::Invalid, {}},
    };
    // Shared and const, as above.
    return rows;
}

// There is no fault member because none can occur: a 64-bit significand and a separate sign hold
// every std::int64_t exactly. There is no description either, since the value itself names the
// case.
struct FromIntegerRow {
    std::int64_t value;
    Extended result;
};

// The two ends of the range are here because their magnitudes differ: INT64_MAX needs 63 bits,
// while INT64_MIN has the magnitude 2^63, which no positive std::int64_t can hold.
inline const std::vector<FromIntegerRow>& fromIntegerTable() {
    // The significand is the magnitude shifted up until its top bit is set, and the exponent is
    // 0x3FFF plus that bit's position. 3600 is 0xE10 with its top bit at position 11, which gives
    // 0x400A and 0xE100000000000000. INT64_MAX moves up by one bit, hence the final E and the
    // exponent 0x403D. Zero has no top bit and is encoded as all zeros, with a positive sign.
    static const std::vector<FromIntegerRow> rows = {
        {0LL, bits(0x0000, 0x0000000000000000)},
        {1LL, bits(0x3FFF, 0x8000000000000000)},
        {-1LL, bits(0xBFFF, 0x8000000000000000)},
        {3600LL, bits(0x400A, 0xE100000000000000)},
        {INT64_MAX, bits(0x403D, 0xFFFFFFFFFFFFFFFE)},
        {INT64_MIN, bits(0xC03E, 0x8000000000000000)},
    };
    // As with the other tables, the rows live in one static vector.
    return rows;
}

}  // namespace cases
