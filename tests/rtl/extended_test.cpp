// The program's own extended arithmetic, on every processor: the tables of
// edges (their results are the x87 unit's; on x86-64 the reference test
// checks every row against the hardware) and a seeded sweep whose digest
// is the x87 unit's.
#include "rtl/extended.h"

#include <gtest/gtest.h>

#include "arithmetic_tables.h"
#include "extended_cases.h"
#include "rtl/errors.h"

namespace {

using namespace cases;
using rtl::sameBits;

// The expected fault is checked first, as a name so that a failure is readable. The value is
// compared only when neither side has a fault, so a wrong fault is reported once and not again
// through a value that means nothing.
TEST(ExtendedArithmetic, TableOfEdges) {
    for (const ArithmeticRow& row : arithmeticTable()) {
        SCOPED_TRACE(std::string(opName(row.op)) + ": " + row.what);
        const Outcome<Extended> outcome = attempt([&] { return apply(row.op, row.a, row.b); });
        EXPECT_STREQ(faultName(outcome.fault), faultName(row.fault));
        if (row.fault == Fault::None && outcome.fault == Fault::None) {
            EXPECT_EQ(describe(outcome.value), describe(row.result));
        }
    }
}

TEST(ToDouble, TableOfEdges) {
    for (const ToDoubleRow& row : toDoubleTable()) {
        SCOPED_TRACE(row.what);
        const Outcome<double> outcome = attempt([&] { return rtl::toDouble(row.x); });
        EXPECT_STREQ(faultName(outcome.fault), faultName(row.fault));
        if (row.fault == Fault::None && outcome.fault == Fault::None) {
            // The row keeps the expected double as its 64 bits and turns it back only here, so a
            // row can state a result to the last bit.
            EXPECT_EQ(describeDouble(outcome.value),
                      describeDouble(__builtin_bit_cast(double, row.result)));
        }
    }
}

TEST(RoundToInt64, TableOfEdges) {
    for (const RoundToInt64Row& row : roundToInt64Table()) {
        SCOPED_TRACE(row.what);
        const Outcome<std::int64_t> outcome = attempt([&] { return rtl::roundToInt64(row.x); });
        EXPECT_STREQ(faultName(outcome.fault), faultName(row.fault));
        if (row.fault == Fault::None && outcome.fault == Fault::None) {
            EXPECT_EQ(outcome.value, row.result);
        }
    }
}

TEST(Comparison, TableOfEdges) {
    // row.ordered picks the kind of comparison: < and >= belong to the ordered kind, != to the
    // other. IEEE arithmetic separates them because an ordered comparison is invalid with any NaN,
    // an equality test only with a signaling one.
    for (const CompareRow& row : compareTable()) {
        SCOPED_TRACE(row.what);
        const Outcome<Order> outcome = attempt([&] { return orderOf(row.a, row.b, row.ordered); });
        EXPECT_STREQ(faultName(outcome.fault), faultName(row.fault));
        if (row.fault == Fault::None && outcome.fault == Fault::None) {
            EXPECT_EQ(static_cast<int>(outcome.value), static_cast<int>(row.order));
        }
        // Every operator of the kind raises the same fault.
        if (row.fault == Fault::Invalid) {
            if (row.ordered) {
                EXPECT_THROW((void)(row.a < row.b), rtl::EInvalidOp);
                EXPECT_THROW((void)(row.a >= row.b), rtl::EInvalidOp);
            } else {
                EXPECT_THROW((void)(row.a != row.b), rtl::EInvalidOp);
            }
        }
    }
}

TEST(Widening, TablesOfDoublesAndIntegers) {
    for (const FromDoubleRow& row : fromDoubleTable()) {
        SCOPED_TRACE(row.what);
        const Outcome<Extended> outcome =
            attempt([&] { return Extended(__builtin_bit_cast(double, row.bits)); });
        EXPECT_STREQ(faultName(outcome.fault), faultName(row.fault));
        if (row.fault == Fault::None && outcome.fault == Fault::None) {
            EXPECT_EQ(describe(outcome.value), describe(row.result));
        }
    }
    // A 64-bit significand holds every 64-bit integer exactly, so these rows have no fault column
    // and need no attempt().
    for (const FromIntegerRow& row : fromIntegerTable())
        EXPECT_EQ(describe(Extended(row.value)), describe(row.result)) << row.value;
}

TEST(Widening, AtCompileTime) {
    // Constants of the calculators are built while compiling.
    static_assert(sameBits(Extended(3600), Extended::fromBits(0x400A, 0xE100000000000000)));
    // 5 is 1.25 × 2^2: the exponent field is 0x3FFF + 2 = 0x4001, the sign bit makes it 0xC001,
    // and 1.25 × 2^63 is 0xA000000000000000.
    static_assert(sameBits(Extended(-5), Extended::fromBits(0xC001, 0xA000000000000000)));
    // The double 0.1 is widened without a new rounding, so the low bits stay zero instead of
    // continuing the pattern of C digits.
    static_assert(sameBits(Extended(0.1), Extended::fromBits(0x3FFB, 0xCCCCCCCCCCCCD000)));
    static_assert(sameBits(Extended(-0.0), Extended::fromBits(0x8000, 0)));
    // The minus must apply to the Extended; -1u would wrap to 4294967295 before it is widened.
    static_assert(sameBits(-Extended(1u), Extended::fromBits(0xBFFF, 1ULL << 63)));
    static_assert(sameBits(Extended(~0ULL), Extended::fromBits(0x403E, ~0ULL)));
}

TEST(ExtendedArithmetic, SweepGivesTheX87Digest) {
    // The digest is chained through the probes in order, so seed, count and order must all stay
    // fixed for it to match. A mismatch says that some result changed, but not which one.
    ProbeStream probes(kSweepSeed);
    std::uint64_t digest = kEmptyDigest;
    for (int i = 0; i < kSweepProbes; ++i) digest = fold(digest, evaluate(probes.next()));
    EXPECT_EQ(digest, kX87SweepDigest);
}

TEST(ExtendedArithmetic, FaultsAreMathErrorsWithTheirMessages) {
    const struct {
        Extended (*operation)(Extended, Extended);
        Extended a, b;
        const char16_t* message;
    } cases[] = {{rtl::divide, 1, 0, u"Gleitkommadivision durch Null"},
                 {rtl::divide, 0, 0, u"Ungültige Gleitkommaoperation"},
                 {rtl::multiply, Extended::fromBits(0x7FFE, kTop), 2, u"Gleitkommaüberlauf"}};
    // In the overflow case 0x7FFE is the largest exponent of a finite value, so doubling leaves
    // the range. Catching the base EMathError requires all three faults to derive from it.
    for (const auto& c : cases) {
        try {
            c.operation(c.a, c.b);
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test.
            ADD_FAILURE() << "no fault";
        } catch (const rtl::EMathError& error) {
            EXPECT_EQ(error.message(), c.message);
        }
    }
}

TEST(ExtendedArithmetic, ValuesOfTheCalculators) {
    // (30 - 0) / 3 / g as the launch page computes it, rounded to a double.
    const Extended g = Extended::fromBits(0x4002, 0x9CE809D495182A99);
    EXPECT_EQ(rtl::toDouble(rtl::divide(rtl::divide(rtl::subtract(30.0, 0.0), 3.0), g)),
              1.0197162129779282);
    // 3600 / 60 × 20 and 20.83 to a whole number.
    EXPECT_EQ(rtl::roundToInt64(rtl::multiply(rtl::divide(3600, 60.0), 20.0)), 1200);
    EXPECT_EQ(rtl::roundToInt64(20.83), 21);
    // The two zeros compare equal although their bits differ, which is why the bit checks use
    // sameBits.
    EXPECT_TRUE(Extended(0.0) == Extended(-0.0));
    EXPECT_TRUE(rtl::divide(1, 3) > 0.333);
}

}  // namespace
