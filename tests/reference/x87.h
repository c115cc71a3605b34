// The x87 unit itself, as the independent reference for the program's own
// extended arithmetic (x86-64 only). Each operation is done by the hardware
// with the precision and rounding the program uses (64-bit significand,
// rounding to nearest with ties to even) and every exception MASKED: the
// traps are never enabled. Which faults the operation met is read from the
// status word, cleared just before it. Nothing here calls the program's code:
// values go in and come out as raw bits.
//
//   add({0x3FFF, 1ULL << 63}, {0x3FFF, 1ULL << 63}) -> {{0x4000, 1ULL << 63}, kNoFault}   1 + 1 = 2
//   divide(one, zero).faults                         -> kZeroDivide
#pragma once

#if !defined(__x86_64__)
#error "the x87 reference exists on x86-64 only"
#endif

#include <cstdint>
#include <cstring>

namespace x87 {

// An 80-bit value as the unit stores it.
struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

// The fault flags of the status word that the program turns into errors.
constexpr unsigned kNoFault = 0;
constexpr unsigned kInvalid = 0x01;
constexpr unsigned kZeroDivide = 0x04;
constexpr unsigned kOverflow = 0x08;
constexpr unsigned kFaults = kInvalid | kZeroDivide | kOverflow;

template <typename Value>
struct Outcome {
    Value value;
    unsigned faults;  // of kFaults
};

// C3 C2 C0 of a comparison of a with b.
enum class Order { Greater, Less, Equal, Unordered };

namespace detail {

// Every exception masked, 64-bit precision, rounding to nearest.
constexpr std::uint16_t kControlWord = 0x037F;

inline long double load(Bits x) {
    long double value = 0;
    std::memcpy(&value, &x.significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &x.signAndExponent, 2);
    return value;
}

inline Bits store(long double value) {
    Bits x;
    std::memcpy(&x.significand, &value, 8);
    std::memcpy(&x.signAndExponent, reinterpret_cast<const unsigned char*>(&value) + 8, 2);
    return x;
}

// One instruction on st(0) = a and st(1) = b, result in st(0) (AT&T operand
// order: "fsub %st(1), %st" is st(0) = st(0) - st(1)).
#define ZELVANO_X87_BINARY(name, instruction)                                   \
    inline Outcome<Bits> name(Bits a, Bits b) {                                 \
        const long double x = load(a);                                          \
        const long double y = load(b);                                          \
        long double result;                                                     \
        std::uint16_t status;                                                   \
        std::uint16_t saved;                                                    \
        __asm__ volatile(                                                       \
            "fnstcw %[saved]\n\t"                                               \
            "fldcw %[control]\n\t"                                              \
            "fnclex\n\t"                                                        \
            "fldt %[y]\n\t"                                                     \
            "fldt %[x]\n\t" instruction                                         \
            " %%st(1), %%st\n\t"                                                \
            "fnstsw %[status]\n\t"                                              \
            "fstpt %[result]\n\t"                                               \
            "fstp %%st(0)\n\t"                                                  \
            "fnclex\n\t"                                                        \
            "fldcw %[saved]"                                                    \
            : [result] "=m"(result), [status] "=m"(status), [saved] "=m"(saved) \
            : [x] "m"(x), [y] "m"(y), [control] "m"(kControlWord)               \
            : "st", "st(1)", "memory");                                         \
        return {store(result), status & kFaults};                               \
    }

ZELVANO_X87_BINARY(add, "fadd")
ZELVANO_X87_BINARY(subtract, "fsub")
ZELVANO_X87_BINARY(multiply, "fmul")
ZELVANO_X87_BINARY(divide, "fdiv")

#undef ZELVANO_X87_BINARY

}  // namespace detail

inline Outcome<Bits> add(Bits a, Bits b) { return detail::add(a, b); }
inline Outcome<Bits> subtract(Bits a, Bits b) { return detail::subtract(a, b); }
inline Outcome<Bits> multiply(Bits a, Bits b) { return detail::multiply(a, b); }
inline Outcome<Bits> divide(Bits a, Bits b) { return detail::divide(a, b); }

// FSTP m64: the double's bits.
inline Outcome<std::uint64_t> toDouble(Bits a) {
    const long double x = detail::load(a);
    std::uint64_t result;
    std::uint16_t status;
    std::uint16_t saved;
    __asm__ volatile(
        "fnstcw %[saved]\n\t"
        "fldcw %[control]\n\t"
        "fnclex\n\t"
        "fldt %[x]\n\t"
        "fstpl %[result]\n\t"
        "fnstsw %[status]\n\t"
        "fnclex\n\t"
        "fldcw %[saved]"
        : [result] "=m"(result), [status] "=m"(status), [saved] "=m"(saved)
        : [x] "m"(x), [control] "m"(detail::kControlWord)
        : "st", "memory");
    return {result, status & kFaults};
}

// FISTP m64 in the rounding mode to nearest.
inline Outcome<std::int64_t> roundToInt64(Bits a) {
    const long double x = detail::load(a);
    std::int64_t result;
    std::uint16_t status;
    std::uint16_t saved;
    __asm__ volatile(
        "fnstcw %[saved]\n\t"
        "fldcw %[control]\n\t"
        "fnclex\n\t"
        "fldt %[x]\n\t"
        "fistpll %[result]\n\t"
        "fnstsw %[status]\n\t"
        "fnclex\n\t"
        "fldcw %[saved]"
        : [result] "=m"(result), [status] "=m"(status), [saved] "=m"(saved)
        : [x] "m"(x), [control] "m"(detail::kControlWord)
        : "st", "memory");
    return {result, status & kFaults};
}

// FLD m64: a double's bits widened.
inline Outcome<Bits> fromDouble(std::uint64_t bits) {
    long double result;
    std::uint16_t status;
    std::uint16_t saved;
    __asm__ volatile(
        "fnstcw %[saved]\n\t"
        "fldcw %[control]\n\t"
        "fnclex\n\t"
        "fldl %[x]\n\t"
        "fnstsw %[status]\n\t"
        "fstpt %[result]\n\t"
        "fnclex\n\t"
        "fldcw %[saved]"
        : [result] "=m"(result), [status] "=m"(status), [saved] "=m"(saved)
        : [x] "m"(bits), [control] "m"(detail::kControlWord)
        : "st", "memory");
    return {detail::store(result), status & kFaults};
}

// FILD m64.
inline Outcome<Bits> fromInt64(std::int64_t value) {
    long double result;
    std::uint16_t status;
    std::uint16_t saved;
    __asm__ volatile(
        "fnstcw %[saved]\n\t"
        "fldcw %[control]\n\t"
        "fnclex\n\t"
        "fildll %[x]\n\t"
        "fnstsw %[status]\n\t"
        "fstpt %[result]\n\t"
        "fnclex\n\t"
        "fldcw %[saved]"
        : [result] "=m"(result), [status] "=m"(status), [saved] "=m"(saved)
        : [x] "m"(value), [control] "m"(detail::kControlWord)
        : "st", "memory");
    return {detail::store(result), status & kFaults};
}

// FCOMPP (ordered: any NaN is invalid) or FUCOMPP (unordered: only a
// signalling NaN is), comparing a with b.
inline Outcome<Order> compare(Bits a, Bits b, bool ordered) {
    const long double x = detail::load(a);
    const long double y = detail::load(b);
    std::uint16_t status;
    std::uint16_t saved;
    if (ordered) {
        __asm__ volatile(
            "fnstcw %[saved]\n\t"
            "fldcw %[control]\n\t"
            "fnclex\n\t"
            "fldt %[y]\n\t"
            "fldt %[x]\n\t"
            "fcompp\n\t"
            "fnstsw %[status]\n\t"
            "fnclex\n\t"
            "fldcw %[saved]"
            : [status] "=m"(status), [saved] "=m"(saved)
            : [x] "m"(x), [y] "m"(y), [control] "m"(detail::kControlWord)
            : "st", "st(1)", "memory");
    } else {
        __asm__ volatile(
            "fnstcw %[saved]\n\t"
            "fldcw %[control]\n\t"
            "fnclex\n\t"
            "fldt %[y]\n\t"
            "fldt %[x]\n\t"
            "fucompp\n\t"
            "fnstsw %[status]\n\t"
            "fnclex\n\t"
            "fldcw %[saved]"
            : [status] "=m"(status), [saved] "=m"(saved)
            : [x] "m"(x), [y] "m"(y), [control] "m"(detail::kControlWord)
            : "st", "st(1)", "memory");
    }
    const bool c0 = (status & 0x0100) != 0;
    const bool c2 = (status & 0x0400) != 0;
    const bool c3 = (status & 0x4000) != 0;
    Order order = Order::Greater;
    if (c0 && c2 && c3)
        order = Order::Unordered;
    else if (c3)
        order = Order::Equal;
    else if (c0)
        order = Order::Less;
    return {order, status & kFaults};
}

}  // namespace x87
