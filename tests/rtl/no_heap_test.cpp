// Reading and writing numbers of any size never touch the heap: the big
// whole numbers live in fixed storage. This test binary's global operator
// new counts the allocations of the thread that asks for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "rtl/errors.h"
#include "rtl/number_text.h"

namespace {

thread_local bool counting = false;
thread_local int allocations = 0;

}  // namespace

// Every form of new and delete but the aligned ones is replaced, so that what
// one allocates the other frees: a sanitizer's run-time defines them all,
// and its nothrow new (which GoogleTest calls) freed by this file's delete
// would be a mismatch. The aligned forms stay the run-time's, in pairs.
namespace {

void* counted(std::size_t size) noexcept {
    if (counting) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using rtl::Extended;

const rtl::NumberFormat comma{u','};

// The allocations `action` makes on this thread.
template <class Action>
int allocationsOf(Action action) {
    allocations = 0;
    counting = true;
    action();
    counting = false;
    return allocations;
}

TEST(NoHeap, TheCounterSeesAllocations) {
    EXPECT_EQ(allocationsOf([] { std::vector<int> v(100); }), 1);
    EXPECT_EQ(allocationsOf([] { std::u16string text(100, u'1'); }), 1);
    // Called as functions: a new-expression whose memory is not used may be
    // left out by the compiler.
    EXPECT_EQ(allocationsOf([] { ::operator delete[](::operator new[](400)); }), 1);
    EXPECT_EQ(
        allocationsOf([] { ::operator delete(::operator new(4, std::nothrow), std::nothrow); }), 1);
}

// 4933 digits: "1", then `middle` repeated, then "1"; the separator after
// the first `integerDigits` digits.
std::u16string longest(char16_t middle, std::size_t integerDigits, const char16_t* tail) {
    std::u16string digits = u"1" + std::u16string(4931, middle) + u"1";
    if (integerDigits < digits.size()) digits.insert(integerDigits, u",");
    return digits + tail;
}

TEST(NoHeap, ReadingTheLongestTexts) {
    // The texts are made before counting starts.
    const struct {
        std::u16string text;
        bool accepted;
    } cases[] = {
        {longest(u'0', 4933, u""), true},                     // W itself near the largest value
        {longest(u'1', 4933, u"e-499"), true},                // divided by 5^499
        {longest(u'1', 4933, u"e-4999"), true},               // by 5^4999
        {longest(u'1', 47, u"e-4999"), true},                 // by 5^9885: the largest operands
        {longest(u'1', 47, u"e-4996"), true},                 // by 5^9882: a denormal
        {longest(u'9', 4933, u""), false},                    // W overflows by itself
        {u"1" + std::u16string(5000, u'0'), false},           // rejected while read
        {u"0," + std::u16string(100000, u'0') + u"1", true},  // zero from the bit lengths
        {u"1e4933", false},  // the largest product, 5^4933, rounds beyond the range
        {u"1e-4999", true},
        {u"1e-300", true},
        {u"6,02214076e123", true},
        {u"0,1234567890123456789012", true},
        {u"123456789012345678901234567890123456789", true},
        {u"0,000000000000000000000000000001", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text.size() << " characters");
        Extended value;
        bool read = false;
        EXPECT_EQ(allocationsOf([&] { read = rtl::tryReadNumber(c.text, comma, value); }), 0);
        EXPECT_EQ(read, c.accepted);
    }
    // An accepted text through readNumber, which throws only for the others.
    Extended value;
    const std::u16string text = longest(u'1', 47, u"e-4996");
    EXPECT_EQ(allocationsOf([&] { value = rtl::readNumber(text, comma); }), 0);
    EXPECT_GT(value, 0);
}

TEST(NoHeap, WritingHugeAndTinyValuesAllocatesOnlyTheText) {
    const Extended values[] = {Extended::fromBits(0x7FFE, ~0ULL),       // the largest value
                               Extended::fromBits(0x0001, 1ULL << 63),  // the smallest normal
                               rtl::readNumber(u"-1,23456789012345678e4000", comma),
                               rtl::readNumber(u"1,5e-19", comma)};
    for (const Extended& value : values) {
        for (const int decimals : {0, 2, 25}) {
            std::u16string text;
            EXPECT_LE(allocationsOf([&] { text = rtl::writeNumber(value, decimals, comma); }), 1)
                << rtl::toUtf8(text);
        }
    }
}

}  // namespace
