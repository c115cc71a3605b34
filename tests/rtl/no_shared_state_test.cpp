// The arithmetic and the reading keep no state and share none with the rest
// of the process: whatever rounding mode and exception flags other code
// (the toolkit among it) leaves behind, they give the same results, and
// they leave that environment exactly as they found it. Two threads that
// compute at once, faults included, do not disturb each other.
#include <gtest/gtest.h>

#include <cfenv>
#include <thread>
#include <vector>

#include "arithmetic_tables.h"
#include "extended_cases.h"
#include "rtl/number_text.h"

namespace {

using namespace cases;

// The table's results and a few readings folded into one digest.
std::uint64_t digestOfTablesAndReadings() {
    std::uint64_t digest = kEmptyDigest;
    for (const ArithmeticRow& row : arithmeticTable())
        digest = fold(digest, resultOf(attempt([&] { return apply(row.op, row.a, row.b); })));
    for (const ToDoubleRow& row : toDoubleTable())
        digest = fold(digest, evaluate({Kind::ToDouble, row.x, {}, 0}));
    const rtl::NumberFormat comma{u','};
    for (const char16_t* text : {u"0,1", u"2,675", u"9,80665", u"1e-4940", u"1,5e4000", u"1e4999",
                                 u"123456789012345678901234567890", u"1,2,3"}) {
        Extended value;
        const bool accepted = rtl::tryReadNumber(text, comma, value);
        digest = fold(digest, {value.significand(), value.signAndExponent(),
                               accepted ? Fault::None : Fault::Invalid});
    }
    return digest;
}

class ForeignEnvironment : public testing::TestWithParam<int> {
protected:
    void SetUp() override { std::fegetenv(&saved_); }
    void TearDown() override { std::fesetenv(&saved_); }

private:
    std::fenv_t saved_;
};

TEST_P(ForeignEnvironment, ChangesNoResultAndIsLeftAlone) {
    const std::uint64_t expected = digestOfTablesAndReadings();
    ASSERT_EQ(std::fesetround(GetParam()), 0);
    // WebAssembly has one rounding mode and no exception flags, whatever
    // its C library accepts.
    if (std::fegetround() != GetParam()) GTEST_SKIP() << "no other rounding mode here";
    std::feraiseexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(digestOfTablesAndReadings(), expected);
    EXPECT_EQ(std::fegetround(), GetParam());
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_ALL_EXCEPT);

    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(digestOfTablesAndReadings(), expected);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);  // no fault raised a flag
}

INSTANTIATE_TEST_SUITE_P(RoundingModes, ForeignEnvironment,
                         testing::Values(FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO));

#if defined(__x86_64__)
TEST(ForeignX87ControlWord, ChangesNoResultAndIsLeftAlone) {
    // Another precision (24 bits) and rounding (toward zero) on the x87 unit
    // itself, as a foreign library might leave it.
    const std::uint64_t expected = digestOfTablesAndReadings();
    std::uint16_t saved;
    std::uint16_t foreign = 0x0C7F;
    std::uint16_t after;
    __asm__ volatile("fnstcw %0" : "=m"(saved));
    __asm__ volatile("fldcw %0" : : "m"(foreign));
    const std::uint64_t digest = digestOfTablesAndReadings();
    __asm__ volatile("fnstcw %0" : "=m"(after));
    __asm__ volatile("fldcw %0" : : "m"(saved));
    EXPECT_EQ(digest, expected);
    EXPECT_EQ(after, foreign);
}
#endif

TEST(Threads, ComputeSideBySideWithFaults) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    GTEST_SKIP() << "WebAssembly without threads: the page is single-threaded";
#endif
    const std::uint64_t expected = digestOfTablesAndReadings();
    std::vector<std::uint64_t> digests(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < digests.size(); ++t) {
        threads.emplace_back([&digests, t] {
            std::uint64_t digest = 0;
            for (int round = 0; round < 200; ++round) digest = digestOfTablesAndReadings();
            digests[t] = digest;
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const std::uint64_t digest : digests) EXPECT_EQ(digest, expected);
}

}  // namespace
