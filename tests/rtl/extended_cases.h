// Operands for checking the extended arithmetic, shared by the tables, the
// seeded sweep and the comparison with the x87 unit: the edges of the format
// and a seeded stream of values biased towards them.
#pragma once

// The rows are aligned as tables, by hand:
// clang-format off

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "rtl/errors.h"
#include "rtl/extended.h"

namespace cases {

using rtl::Extended;

inline Extended bits(std::uint16_t signAndExponent, std::uint64_t significand) {
    return Extended::fromBits(signAndExponent, significand);
}

constexpr std::uint64_t kTop = 1ULL << 63;

// "0x3FFF:8000000000000000"
inline std::string describe(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%04X:%016llX", static_cast<unsigned>(x.signAndExponent()),
                  static_cast<unsigned long long>(x.significand()));
    return text;
}

inline std::string describeDouble(double x) {
    char text[48];
    std::snprintf(text, sizeof text, "%a (0x%016llX)", x,
                  static_cast<unsigned long long>(__builtin_bit_cast(std::uint64_t, x)));
    return text;
}

// What an operation ended with: a value, or the fault it raised.
enum class Fault { None, Invalid, ZeroDivide, Overflow };

inline const char* faultName(Fault fault) {
    switch (fault) {
        case Fault::None: return "no fault";
        case Fault::Invalid: return "EInvalidOp";
        case Fault::ZeroDivide: return "EZeroDivide";
        case Fault::Overflow: return "EOverflow";
    }
    return "?";
}

template <typename Value>
struct Outcome {
    Value value{};
    Fault fault = Fault::None;
};

// Runs `operation`, catching the three faults.
template <typename Operation>
auto attempt(Operation operation) -> Outcome<decltype(operation())> {
    Outcome<decltype(operation())> outcome;
    try {
        outcome.value = operation();
    } catch (const rtl::EInvalidOp&) {
        outcome.fault = Fault::Invalid;
    } catch (const rtl::EZeroDivide&) {
        outcome.fault = Fault::ZeroDivide;
    } catch (const rtl::EOverflow&) {
        outcome.fault = Fault::Overflow;
    }
    return outcome;
}

// The edges every operation is tried on, each with both signs.
inline std::vector<Extended> edgeValues() {
    const std::vector<Extended> magnitudes = {
        bits(0x0000, 0),                     // zero
        bits(0x0000, 1),                     // smallest denormal
        bits(0x0000, 3),
        bits(0x0000, kTop - 1),              // largest denormal
        bits(0x0000, kTop),                  // pseudo-denormal: the smallest normal's value
        bits(0x0000, ~0ULL),                 // pseudo-denormal
        bits(0x0001, kTop),                  // smallest normal
        bits(0x0001, kTop | 1),
        bits(0x0001, ~0ULL),
        bits(0x0002, kTop),
        bits(0x003F, kTop),                  // 2^-16320: products land among the denormals
        bits(0x3FBF, kTop),                  // 2^-64: half an ulp of 1
        bits(0x3FBF, kTop | 1),
        bits(0x3FBE, kTop),                  // 2^-65
        bits(0x3FC0, kTop),                  // 2^-63: an ulp of 1
        bits(0x3FFE, kTop),                  // 0.5
        bits(0x3FFE, ~0ULL),                 // 1 - 2^-64
        bits(0x3FFF, kTop),                  // 1
        bits(0x3FFF, kTop | 1),              // 1 + ulp
        bits(0x3FFF, kTop | 0x400),          // 1 + 2^-53: a tie at the double's last bit
        bits(0x3FFF, kTop | 0xC00),          // 1 + 3 × 2^-53: a tie, rounding up to even
        bits(0x3FFF, kTop | 0x401),          // just above a tie at the double's last bit
        bits(0x3FFF, kTop | 0x3FF),          // just below
        bits(0x3FFF, 0xC000000000000000),    // 1.5
        bits(0x4000, 0xA000000000000000),    // 2.5
        bits(0x4000, 0xE000000000000000),    // 3.5
        bits(0x4000, 0xE666666666666666),    // 3.6
        bits(0x4002, 0x9CE809D495182A99),    // 9.80665
        bits(0x400A, 0xE100000000000000),    // 3600
        bits(0x403D, ~0ULL),                 // 2^63 - 0.5
        bits(0x403D, ~0ULL - 1),             // 2^63 - 1
        bits(0x403E, kTop),                  // 2^63
        bits(0x403E, kTop | 1),              // 2^63 + 1
        bits(0x403E, ~0ULL),                 // 2^64 - 1
        bits(0x3BCC, kTop),                  // 2^-1075: half the smallest double
        bits(0x3BCC, kTop | 1),
        bits(0x3BCD, kTop),                  // 2^-1074: the smallest double
        bits(0x3C00, ~0ULL),                 // just below the smallest normal double
        bits(0x3C01, kTop),                  // 2^-1022: the smallest normal double
        bits(0x43FE, 0xFFFFFFFFFFFFF800),    // the largest double
        bits(0x43FE, 0xFFFFFFFFFFFFFBFF),    // below the tie above it
        bits(0x43FE, 0xFFFFFFFFFFFFFC00),    // the tie above it: overflows as a double
        bits(0x43FF, kTop),                  // 2^1024
        bits(0x7FFD, ~0ULL),
        bits(0x7FFE, kTop),                  // 2^16383
        bits(0x7FFE, ~0ULL - 1),
        bits(0x7FFE, ~0ULL),                 // the largest finite value
        bits(0x7FFF, kTop),                  // infinity
        bits(0x7FFF, 0xC000000000000000),    // quiet NaN (with the sign: real indefinite)
        bits(0x7FFF, 0xC000000000000001),    // quiet NaN
        bits(0x7FFF, ~0ULL),                 // quiet NaN, largest significand
        bits(0x7FFF, kTop | 1),              // signalling NaN
        bits(0x7FFF, 0xBFFFFFFFFFFFFFFF),    // signalling NaN
        bits(0x7FFF, 0),                     // pseudo-infinity
        bits(0x7FFF, 0x4000000000000000),    // pseudo-NaN
        bits(0x3FFF, 0x4000000000000000),    // unnormal
        bits(0x0001, 1),                     // unnormal
    };
    std::vector<Extended> values;
    for (const Extended x : magnitudes) {
        values.push_back(x);
        values.push_back(-x);
    }
    return values;
}

inline std::vector<double> edgeDoubles() {
    const std::uint64_t patterns[] = {
        0x0000000000000000, 0x0000000000000001, 0x000FFFFFFFFFFFFF, 0x0010000000000000,
        0x3FF0000000000000, 0x3FB999999999999A, 0x4003333333333333, 0x7FEFFFFFFFFFFFFF,
        0x7FF0000000000000, 0x7FF8000000000000, 0x7FF8000000000001, 0x7FFFFFFFFFFFFFFF,
        0x7FF0000000000001, 0x7FF7FFFFFFFFFFFF,  // signalling NaNs
        0x43E0000000000000, 0x43DFFFFFFFFFFFFF};
    std::vector<double> values;
    for (const std::uint64_t pattern : patterns) {
        values.push_back(__builtin_bit_cast(double, pattern));
        values.push_back(__builtin_bit_cast(double, pattern | kTop));
    }
    return values;
}

inline std::vector<std::int64_t> edgeIntegers() {
    return {0,  1,  -1, 2,  3600, -3600, INT64_MAX, INT64_MIN, INT64_MAX - 1, INT64_MIN + 1,
            (1LL << 53) + 1, -(1LL << 53) - 1, 0x123456789ABCDEFLL};
}

// A seeded stream of 80-bit values, biased towards the edges: specials,
// exponents near both ends and near the double's range, significands near
// ties, and pairs whose exponents are close enough to interact.
class OperandStream {
public:
    explicit OperandStream(std::uint64_t seed) : random_(seed), edges_(edgeValues()) {}

    std::uint64_t word() { return random_(); }

    Extended next() {
        const std::uint64_t choice = random_() % 100;
        const auto sign = static_cast<std::uint16_t>((random_() & 1) != 0 ? 0x8000 : 0);
        if (choice < 15) return nudge(edges_[random_() % edges_.size()]);
        if (choice < 30) {  // near either end of the exponent range
            const int exponent = static_cast<int>(random_() % 80);
            // One draw per statement: the order in which a call's arguments
            // are evaluated differs between compilers and processors.
            const std::uint64_t fraction = significand();
            const bool low = (random_() & 1) != 0;
            return bits(sign | static_cast<std::uint16_t>(low ? exponent : 0x7FFF - exponent), fraction);
        }
        if (choice < 40) {  // near the ends of the double's range
            const int exponent = (random_() & 1) != 0 ? 0x3C00 + static_cast<int>(random_() % 130) - 65
                                                      : 0x43FE + static_cast<int>(random_() % 8) - 4;
            return bits(sign | static_cast<std::uint16_t>(exponent), significand());
        }
        if (choice < 70) {  // around 1, where sums and differences of close values meet
            const int exponent = 0x3FFF + static_cast<int>(random_() % 140) - 70;
            return bits(sign | static_cast<std::uint16_t>(exponent), significand());
        }
        if (choice < 75) {  // whole numbers near ±2^63 and small halves
            const int exponent = (random_() & 1) != 0 ? 0x403D + static_cast<int>(random_() % 3) : 0x3FFE + static_cast<int>(random_() % 4);
            return bits(sign | static_cast<std::uint16_t>(exponent), significand());
        }
        const std::uint64_t fraction = random_();  // anything
        return bits(static_cast<std::uint16_t>(random_()), fraction);
    }

    // A second operand for `first`: often close to it, so that sums cancel
    // or round at a tie.
    Extended partner(Extended first) {
        const std::uint64_t choice = random_() % 100;
        if (choice < 25) {
            const int shift = static_cast<int>(random_() % 70);
            const int exponent = first.biasedExponent() - shift;
            const auto sign = static_cast<std::uint16_t>((random_() & 1) != 0 ? 0x8000 : 0);
            if (exponent > 0 && exponent < 0x7FFF) return bits(sign | static_cast<std::uint16_t>(exponent), significand());
        }
        if (choice < 40) return nudge(first);
        if (choice < 50) return -nudge(first);
        return next();
    }

private:
    // A significand with the integer bit, mostly: random, or with a tail
    // that makes a tie at the 64th or the 53rd bit, or all ones.
    std::uint64_t significand() {
        const std::uint64_t choice = random_() % 16;
        std::uint64_t value = random_() | kTop;
        if (choice == 0) value &= ~0x7FFULL;  // fits a double
        if (choice == 1) value = (value & ~0x7FFULL) | 0x400;  // a tie at the 53rd bit
        if (choice == 2) value = kTop | (random_() % 4);
        if (choice == 3) value = ~0ULL - random_() % 4;
        if (choice == 4) value &= ~kTop;  // unnormal (or denormal at exponent 0)
        return value;
    }

    // The value with its significand moved by a few units.
    Extended nudge(Extended x) {
        const std::uint64_t step = random_() % 5;
        const std::uint64_t significand = (random_() & 1) != 0 ? x.significand() + step : x.significand() - step;
        return bits(x.signAndExponent(), significand);
    }

    std::mt19937_64 random_;
    std::vector<Extended> edges_;
};

// One operation on its operands, as the sweep and the fuzz target try them.
enum class Kind {
    Add, Subtract, Multiply, Divide, ToDouble, RoundToInt64, CompareOrdered, CompareUnordered,
    FromDouble, FromInt64
};
constexpr int kKinds = 10;

inline const char* kindName(Kind kind) {
    static const char* const names[kKinds] = {"add", "subtract", "multiply", "divide", "toDouble",
                                              "roundToInt64", "ordered comparison",
                                              "unordered comparison", "widening a double",
                                              "widening an integer"};
    return names[static_cast<int>(kind)];
}

struct Probe {
    Kind kind = Kind::Add;
    Extended a;
    Extended b;
    std::uint64_t word = 0;  // the double's bits or the integer to widen
};

inline std::string describe(const Probe& probe) {
    std::string text = kindName(probe.kind);
    if (probe.kind == Kind::FromDouble || probe.kind == Kind::FromInt64) {
        char word[24];
        std::snprintf(word, sizeof word, " 0x%016llX", static_cast<unsigned long long>(probe.word));
        return text + word;
    }
    text += " " + describe(probe.a);
    if (probe.kind != Kind::ToDouble && probe.kind != Kind::RoundToInt64) text += ", " + describe(probe.b);
    return text;
}

// C3 C2 C0 of a comparison of a with b.
enum class Order { Greater, Less, Equal, Unordered };

// An outcome as plain words: the value's bits (extended: significand and
// sign-and-exponent word; double: bits; integer: value; comparison: order),
// or the fault.
struct Result {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    Fault fault = Fault::None;

    bool operator==(const Result& other) const {
        return fault == other.fault && (fault != Fault::None || (first == other.first && second == other.second));
    }
    bool operator!=(const Result& other) const { return !(*this == other); }
};

inline std::string describe(const Result& result) {
    if (result.fault != Fault::None) return faultName(result.fault);
    char text[48];
    std::snprintf(text, sizeof text, "0x%016llX 0x%04llX", static_cast<unsigned long long>(result.first),
                  static_cast<unsigned long long>(result.second));
    return text;
}

inline Result resultOf(const Outcome<Extended>& outcome) {
    return {outcome.value.significand(), outcome.value.signAndExponent(), outcome.fault};
}

// The comparison operators' answers as one order: the relational ones for
// an ordered comparison, == and != for an unordered one (which can only
// tell equal from not equal: "less" and "greater" count as unordered).
inline Order orderOf(Extended a, Extended b, bool ordered) {
    if (!ordered) {
        const bool equal = a == b;
        if (equal == (a != b)) return Order::Greater;  // inconsistent: never
        return equal ? Order::Equal : Order::Unordered;
    }
    const bool less = a < b;
    const bool greater = a > b;
    const bool lessOrEqual = a <= b;
    const bool greaterOrEqual = a >= b;
    if (less && lessOrEqual && !greater && !greaterOrEqual) return Order::Less;
    if (greater && greaterOrEqual && !less && !lessOrEqual) return Order::Greater;
    if (lessOrEqual && greaterOrEqual && !less && !greater) return Order::Equal;
    return Order::Unordered;  // inconsistent: never (a NaN raises)
}

// The program's own arithmetic on a probe.
inline Result evaluate(const Probe& probe) {
    switch (probe.kind) {
        case Kind::Add: return resultOf(attempt([&] { return rtl::add(probe.a, probe.b); }));
        case Kind::Subtract: return resultOf(attempt([&] { return rtl::subtract(probe.a, probe.b); }));
        case Kind::Multiply: return resultOf(attempt([&] { return rtl::multiply(probe.a, probe.b); }));
        case Kind::Divide: return resultOf(attempt([&] { return rtl::divide(probe.a, probe.b); }));
        case Kind::ToDouble: {
            const auto outcome = attempt([&] { return rtl::toDouble(probe.a); });
            return {__builtin_bit_cast(std::uint64_t, outcome.value), 0, outcome.fault};
        }
        case Kind::RoundToInt64: {
            const auto outcome = attempt([&] { return rtl::roundToInt64(probe.a); });
            return {static_cast<std::uint64_t>(outcome.value), 0, outcome.fault};
        }
        case Kind::CompareOrdered:
        case Kind::CompareUnordered: {
            const bool ordered = probe.kind == Kind::CompareOrdered;
            const auto outcome = attempt([&] { return orderOf(probe.a, probe.b, ordered); });
            return {static_cast<std::uint64_t>(outcome.value), 0, outcome.fault};
        }
        case Kind::FromDouble:
            return resultOf(attempt([&] { return Extended(__builtin_bit_cast(double, probe.word)); }));
        case Kind::FromInt64:
            return resultOf(attempt([&] { return Extended(static_cast<std::int64_t>(probe.word)); }));
    }
    return {};
}

// Folds a result into a digest (FNV-1a over its words).
inline std::uint64_t fold(std::uint64_t digest, const Result& result) {
    const std::uint64_t words[3] = {result.fault == Fault::None ? result.first : 0,
                                    result.fault == Fault::None ? result.second : 0,
                                    static_cast<std::uint64_t>(result.fault)};
    for (const std::uint64_t word : words) {
        for (int byte = 0; byte < 8; ++byte) {
            digest ^= (word >> (8 * byte)) & 0xFF;
            digest *= 0x100000001B3ULL;
        }
    }
    return digest;
}
constexpr std::uint64_t kEmptyDigest = 0xCBF29CE484222325ULL;

// Probes of every kind in turn, over a seeded operand stream.
class ProbeStream {
public:
    explicit ProbeStream(std::uint64_t seed) : operands_(seed), doubles_(edgeDoubles()) {}

    Probe next() {
        Probe probe;
        probe.kind = static_cast<Kind>(count_++ % kKinds);
        probe.a = operands_.next();
        probe.b = operands_.partner(probe.a);
        if (probe.kind == Kind::FromDouble) probe.word = doubleBits();
        if (probe.kind == Kind::FromInt64) probe.word = integer();
        return probe;
    }

private:
    std::uint64_t doubleBits() {
        const std::uint64_t choice = operands_.word() % 4;
        if (choice == 0) return __builtin_bit_cast(std::uint64_t, doubles_[operands_.word() % doubles_.size()]);
        std::uint64_t bits = operands_.word();
        if (choice == 1) bits &= ~(0x7FEULL << 52);  // exponent 0 or 1: denormals, zeros
        if (choice == 2) bits |= 0x7FFULL << 52;     // infinities and NaNs
        return bits;
    }

    std::uint64_t integer() {
        const std::uint64_t word = operands_.word();
        switch (operands_.word() % 3) {
            case 0: return word >> (operands_.word() % 64);  // any size
            case 1: return static_cast<std::uint64_t>(INT64_MIN) + word % 8 - 4;  // near the ends
            default: return word;
        }
    }

    OperandStream operands_;
    std::vector<double> doubles_;
    std::uint64_t count_ = 0;
};

// The seeded sweep every processor must give the same digest for; on
// x86-64 the x87 unit gives it too (the reference test checks each probe).
constexpr std::uint64_t kSweepSeed = 20261215;
constexpr int kSweepProbes = 400000;
constexpr std::uint64_t kX87SweepDigest = 0xAE4F4AE8C39F2753ULL;

}  // namespace cases
