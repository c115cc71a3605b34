// The program's own extended arithmetic against the x87 unit itself
// (x86-64 only): every table row, every pair of edges and a long seeded
// sweep give the same bits and the same fault as the hardware.
#include <gtest/gtest.h>

#include "arithmetic_tables.h"
#include "extended_cases.h"
#include "x87_probe.h"

namespace {

using namespace cases;

// Compares one probe; a difference names the probe and both results.
void expectSameAsHardware(const Probe& probe) {
    // The check does not end the test, so a caller's loop goes on after a difference unless it
    // looks at HasFailure itself.
    const Result own = evaluate(probe);
    const Result hardware = evaluateOnX87(probe);
    EXPECT_EQ(own, hardware) << describe(probe) << ": own " << describe(own) << ", x87 "
                             << describe(hardware);
}

// Holds the expected rows themselves to the hardware: the program's own arithmetic is not run
// here, so a failure means a row and the x87 disagree.
TEST(X87Reference, TheTablesAreTheHardwares) {
    for (const ArithmeticRow& row : arithmeticTable()) {
        const Kind kind =
            static_cast<Kind>(static_cast<int>(row.op));  // the four come first in both
        const Result hardware = evaluateOnX87({kind, row.a, row.b, 0});
        const Result expected = {row.result.significand(), row.result.signAndExponent(), row.fault};
        EXPECT_EQ(hardware, expected) << opName(row.op) << ": " << row.what;
    }
    // A double's 64 bits stand where a significand otherwise does, with 0 for the sign and
    // exponent.
    for (const ToDoubleRow& row : toDoubleTable())
        EXPECT_EQ(evaluateOnX87({Kind::ToDouble, row.x, {}, 0}), (Result{row.result, 0, row.fault}))
            << row.what;
    for (const RoundToInt64Row& row : roundToInt64Table()) {
        // The signed result is compared as its 64-bit pattern: -1 becomes 0xFFFFFFFFFFFFFFFF.
        const Result expected = {static_cast<std::uint64_t>(row.result), 0, row.fault};
        EXPECT_EQ(evaluateOnX87({Kind::RoundToInt64, row.x, {}, 0}), expected) << row.what;
    }
    for (const CompareRow& row : compareTable()) {
        const Kind kind = row.ordered ? Kind::CompareOrdered : Kind::CompareUnordered;
        const Result expected = {static_cast<std::uint64_t>(row.order), 0, row.fault};
        EXPECT_EQ(evaluateOnX87({kind, row.a, row.b, 0}), expected) << row.what;
    }
    for (const FromDoubleRow& row : fromDoubleTable()) {
        // The double goes in as bits, in the probe's last member; both extended operands stay
        // empty.
        const Result expected = {row.result.significand(), row.result.signAndExponent(), row.fault};
        EXPECT_EQ(evaluateOnX87({Kind::FromDouble, {}, {}, row.bits}), expected) << row.what;
    }
    for (const FromIntegerRow& row : fromIntegerTable()) {
        // No fault is expected for any row: the 64-bit significand holds every std::int64_t
        // exactly, so nothing is rounded.
        const Result expected = {row.result.significand(), row.result.signAndExponent(),
                                 Fault::None};
        EXPECT_EQ(evaluateOnX87({Kind::FromInt64, {}, {}, static_cast<std::uint64_t>(row.value)}),
                  expected)
            << row.value;
    }
}

TEST(X87Reference, EveryPairOfEdges) {
    const std::vector<Extended> edges = edgeValues();
    // Both loops run over the full list, so each pair comes in both orders and each value meets
    // itself; Subtract and Divide depend on the order. The two conversions take one operand and
    // run once per value.
    for (const Extended a : edges) {
        expectSameAsHardware({Kind::ToDouble, a, {}, 0});
        expectSameAsHardware({Kind::RoundToInt64, a, {}, 0});
        for (const Extended b : edges) {
            for (const Kind kind : {Kind::Add, Kind::Subtract, Kind::Multiply, Kind::Divide,
                                    Kind::CompareOrdered, Kind::CompareUnordered})
                expectSameAsHardware({kind, a, b, 0});
        }
        // Looked at only after all partners of one value, so its differences are reported
        // together; the return also skips the doubles and integers below.
        if (HasFailure()) return;  // one screen of differences is enough
    }
    // The bits are passed on, not a converted value: -0.0 arrives as 0x8000000000000000.
    for (const double d : edgeDoubles())
        expectSameAsHardware({Kind::FromDouble, {}, {}, __builtin_bit_cast(std::uint64_t, d)});
    for (const std::int64_t i : edgeIntegers())
        expectSameAsHardware({Kind::FromInt64, {}, {}, static_cast<std::uint64_t>(i)});
}

TEST(X87Reference, TheSweepProbeByProbe) {
    // The digest the other processors are held to is the hardware's.
    ProbeStream probes(kSweepSeed);
    std::uint64_t digest = kEmptyDigest;
    int differences = 0;
    // Twenty differences end the sweep early, and the digest then covers only the probes run so
    // far.
    for (int i = 0; i < kSweepProbes && differences < 20; ++i) {
        const Probe probe = probes.next();
        const Result hardware = evaluateOnX87(probe);
        const Result own = evaluate(probe);
        if (own != hardware) {
            ++differences;
            ADD_FAILURE() << "probe " << i << ", " << describe(probe) << ": own " << describe(own)
                          << ", x87 " << describe(hardware);
        }
        // The hardware's result is folded in, not the program's own.
        digest = fold(digest, hardware);
    }
    // Without differences the loop has run through all kSweepProbes, so the digest is complete,
    // and the program's own results would give the same one.
    if (differences == 0) {
        EXPECT_EQ(digest, kX87SweepDigest);
    }
}

}  // namespace
