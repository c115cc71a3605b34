// The program's own extended arithmetic against the x87 unit (x86-64 only):
// every operation and conversion on operands taken from the input, the
// result's bits and the fault compared with the hardware's.
//
// Input: one byte for the operation (add, subtract, multiply, divide,
// rounding to a double, rounding to a 64-bit integer, the two comparisons,
// widening a double, widening an integer), one byte that shapes the
// operands, then 10 bytes of the first operand, 10 of the second and 8 of
// the word to widen (least significant byte first; missing bytes are 0).
// The shaping byte biases towards the edges: an operand may be replaced by
// an edge value (zeros, denormals, the ends of the range and of the double's
// range, ties, NaNs, unsupported encodings), and the second operand may be
// made a neighbour of the first (a few units apart, or with a nearby
// exponent) so that sums cancel and round at ties.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "extended_cases.h"
#include "x87_probe.h"

namespace {

using namespace cases;

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    std::uint64_t bytes(int count) {
        std::uint64_t value = 0;
        for (int i = 0; i < count; ++i) {
            const std::uint64_t byte = at < size ? data[at] : 0;
            value |= byte << (8 * i);
            ++at;
        }
        return value;
    }

    Extended extended() {
        const std::uint64_t significand = bytes(8);
        return Extended::fromBits(static_cast<std::uint16_t>(bytes(2)), significand);
    }
};

const std::vector<Extended>& edges() {
    static const std::vector<Extended> values = edgeValues();
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    Reader input{data, size};
    Probe probe;
    probe.kind = static_cast<Kind>(input.bytes(1) % kKinds);
    const auto shape = static_cast<unsigned>(input.bytes(1));
    probe.a = input.extended();
    probe.b = input.extended();
    probe.word = input.bytes(8);

    // Bits 0-1: the first operand an edge (its index from its significand).
    if ((shape & 3) == 0) probe.a = edges()[probe.a.significand() % edges().size()];
    // Bits 2-4: the second operand an edge, or a neighbour of the first.
    switch ((shape >> 2) & 7) {
    case 0: probe.b = edges()[probe.b.significand() % edges().size()]; break;
    case 1: {  // a few units of the last place apart
        const std::uint64_t step = probe.b.significand() % 8;
        probe.b =
            Extended::fromBits(static_cast<std::uint16_t>((probe.b.signAndExponent() & 0x8000) |
                                                          probe.a.biasedExponent()),
                               probe.a.significand() + step - 4);
        break;
    }
    case 2: {  // a nearby exponent, so that the operands overlap
        const int exponent =
            probe.a.biasedExponent() - static_cast<int>(probe.b.signAndExponent() % 70);
        if (exponent > 0)
            probe.b = Extended::fromBits(
                static_cast<std::uint16_t>((probe.b.signAndExponent() & 0x8000) | exponent),
                probe.b.significand());
        break;
    }
    default: break;
    }
    // Bit 5: a double that is an edge of the doubles.
    if ((shape & 0x20) != 0 && probe.kind == Kind::FromDouble) {
        const std::vector<double> doubles = edgeDoubles();
        probe.word = __builtin_bit_cast(std::uint64_t, doubles[probe.word % doubles.size()]);
    }

    const Result own = evaluate(probe);
    const Result hardware = evaluateOnX87(probe);
    if (own != hardware) {
        std::fprintf(stderr, "x87_arithmetic: %s\n  own: %s\n  x87: %s\n", describe(probe).c_str(),
                     describe(own).c_str(), describe(hardware).c_str());
        std::abort();
    }
    return 0;
}
