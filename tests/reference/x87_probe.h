// A probe of the arithmetic (tests/rtl/extended_cases.h) done by the x87
// unit, with the result in the same plain words as the program's, so that
// the two can be compared bit for bit. Only raw bits pass between the two.
#pragma once

#include "extended_cases.h"
#include "x87.h"

namespace cases {

inline x87::Bits hardwareBits(Extended x) { return {x.signAndExponent(), x.significand()}; }

inline Fault faultOf(unsigned faults) {
    // One operation raises at most one of these; the order is the unit's.
    if (faults & x87::kInvalid) return Fault::Invalid;
    if (faults & x87::kZeroDivide) return Fault::ZeroDivide;
    if (faults & x87::kOverflow) return Fault::Overflow;
    return Fault::None;
}

inline Result resultOf(const x87::Outcome<x87::Bits>& outcome) {
    return {outcome.value.significand, outcome.value.signAndExponent, faultOf(outcome.faults)};
}

inline Order orderOf(x87::Order order) {
    switch (order) {
    case x87::Order::Greater: return Order::Greater;
    case x87::Order::Less: return Order::Less;
    case x87::Order::Equal: return Order::Equal;
    case x87::Order::Unordered: return Order::Unordered;
    }
    return Order::Unordered;
}

inline Result evaluateOnX87(const Probe& probe) {
    const x87::Bits a = hardwareBits(probe.a);
    const x87::Bits b = hardwareBits(probe.b);
    switch (probe.kind) {
    case Kind::Add: return resultOf(x87::add(a, b));
    case Kind::Subtract: return resultOf(x87::subtract(a, b));
    case Kind::Multiply: return resultOf(x87::multiply(a, b));
    case Kind::Divide: return resultOf(x87::divide(a, b));
    case Kind::ToDouble: {
        const auto outcome = x87::toDouble(a);
        return {outcome.value, 0, faultOf(outcome.faults)};
    }
    case Kind::RoundToInt64: {
        const auto outcome = x87::roundToInt64(a);
        return {static_cast<std::uint64_t>(outcome.value), 0, faultOf(outcome.faults)};
    }
    case Kind::CompareOrdered:
    case Kind::CompareUnordered: {
        const bool ordered = probe.kind == Kind::CompareOrdered;
        const auto outcome = x87::compare(a, b, ordered);
        Order order = orderOf(outcome.value);
        // == and != tell only equal from not equal.
        if (!ordered && order != Order::Equal) order = Order::Unordered;
        return {static_cast<std::uint64_t>(order), 0, faultOf(outcome.faults)};
    }
    case Kind::FromDouble: return resultOf(x87::fromDouble(probe.word));
    case Kind::FromInt64: return resultOf(x87::fromInt64(static_cast<std::int64_t>(probe.word)));
    }
    return {};
}

}  // namespace cases
