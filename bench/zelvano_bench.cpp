// Reading and writing a number against strtold and snprintf("%.17Le"), each
// operation of the extended arithmetic (on x86-64 beside the x87 unit's
// checked long double path the program used before), one press of
// "Berechnen" per page, and the command line's batch end to end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/pages.h"
#include "calc/text_fields.h"
#include "cli/batch.h"
#include "rtl/errors.h"
#include "rtl/extended.h"
#include "rtl/number_text.h"

namespace {

constexpr rtl::NumberFormat kComma{u','};
constexpr rtl::NumberFormat kPoint{u'.'};

// Texts as they stand in the fields, with the full stop as separator so
// that strtold reads the same texts in the C locale.
const std::vector<std::string> kNumberTexts = {
    "0",           "30",          "3",          "2.5",        "12.5",     "100",
    "27.77777778", "39.41995000", "0.58005000", "1.02",       "1.5E3",    "0.3125",
    "1200",        "76.80",       "9.80665",    "123456.789", "0.000123", "59.5"};

std::vector<std::u16string> wide(const std::vector<std::string>& texts) {
    std::vector<std::u16string> out;
    for (const std::string& t : texts) out.emplace_back(t.begin(), t.end());
    return out;
}

void BM_ReadNumber(benchmark::State& state) {
    const std::vector<std::u16string> texts = wide(kNumberTexts);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::readNumber(texts[i], kPoint));
        if (++i == texts.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadNumber);

void BM_strtold(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(kNumberTexts[i].c_str(), nullptr));
        if (++i == kNumberTexts.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_strtold);

// Texts beyond 19 significant digits or 10^27, which take the exact big
// whole-number path.
const std::vector<std::string> kLongTexts = {"0.1234567890123456789012",
                                             "3.14159265358979323846264338",
                                             "1e-300",
                                             "6.02214076e123",
                                             "27.777777777777777777777778",
                                             "1.7976931348623157e308",
                                             "123456789012345678901234567890",
                                             "0.000000000000000000000000000001"};

void BM_ReadNumberLong(benchmark::State& state) {
    const std::vector<std::u16string> texts = wide(kLongTexts);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::readNumber(texts[i], rtl::NumberFormat{u'.'}));
        if (++i == texts.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadNumberLong);

void BM_strtoldLong(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(kLongTexts[i].c_str(), nullptr));
        if (++i == kLongTexts.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_strtoldLong);

std::vector<rtl::Extended> numberValues() {
    std::vector<rtl::Extended> values;
    for (const std::u16string& t : wide(kNumberTexts))
        values.push_back(rtl::readNumber(t, rtl::NumberFormat{u'.'}));
    values.push_back(rtl::divide(1, 3));
    values.push_back(rtl::divide(2, 3));
    values.push_back(rtl::divide(rtl::divide(30, 3), calc::kStandardGravity));
    return values;
}

// The same values as the C library's long double.
std::vector<long double> longDoubleValues() {
    std::vector<long double> values;
    for (const std::string& t : kNumberTexts) values.push_back(std::strtold(t.c_str(), nullptr));
    values.push_back(1.0L / 3);
    values.push_back(2.0L / 3);
    values.push_back(30.0L / 3 / 9.80665L);
    return values;
}

// Writing with the decimals the calculators use (range(0): 1, 2 or 8).
void BM_WriteNumber(benchmark::State& state) {
    const std::vector<rtl::Extended> values = numberValues();
    const int decimals = static_cast<int>(state.range(0));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::writeNumber(values[i], decimals, kComma, 20));
        if (++i == values.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteNumber)->Arg(1)->Arg(2)->Arg(8);

void BM_snprintf(benchmark::State& state) {
    const std::vector<long double> values = longDoubleValues();
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.17Le", values[i]));
        benchmark::ClobberMemory();
        if (++i == values.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_snprintf);

// The longest texts that matter: whole numbers of 4933 digits (one more
// and the text is rejected while it is read), at the top of the range and
// divided down to a denormal, the largest numbers reading forms.
std::vector<std::string> longestTexts() {
    const std::string digits = "11" + std::string(4930, '7') + "3";
    return {digits, digits.substr(0, 1) + "." + digits.substr(1) + "e-499",
            digits.substr(0, 46) + "." + digits.substr(46) + "e-4993"};
}

void BM_ReadNumberLongest(benchmark::State& state) {
    const std::vector<std::u16string> texts = wide(longestTexts());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::readNumber(texts[i], kPoint));
        if (++i == texts.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadNumberLongest);

void BM_strtoldLongest(benchmark::State& state) {
    const std::vector<std::string> texts = longestTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(texts[i].c_str(), nullptr));
        if (++i == texts.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_strtoldLongest);

// Values whose 18 digits take more than 128 bits to find.
const std::vector<std::string> kHugeTexts = {
    "1e4000",  "-1.23456789012345678e-4000",  "1e300",
    "1.5e-19", "1.18973149535723176502e4932", "3.6451995318824746025e-4950"};

void BM_WriteNumberHuge(benchmark::State& state) {
    std::vector<rtl::Extended> values;
    for (const std::u16string& t : wide(kHugeTexts)) values.push_back(rtl::readNumber(t, kPoint));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::writeNumber(values[i], 2, kComma, 20));
        if (++i == values.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteNumberHuge);

void BM_snprintfHuge(benchmark::State& state) {
    std::vector<long double> values;
    for (const std::string& t : kHugeTexts) values.push_back(std::strtold(t.c_str(), nullptr));
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.17Le", values[i]));
        benchmark::ClobberMemory();
        if (++i == values.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_snprintfHuge);

void BM_WholeNumberText(benchmark::State& state) {
    long long value = 1200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::wholeNumberText(value));
        value = value * 7 % 100003;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeNumberText);

// Each operation over a ring of operands as the calculators meet them.
const std::vector<std::string> kOperandTexts = {"30",   "3",      "9.80665", "27.77777778",
                                                "1.02", "0.3125", "1200",    "60",
                                                "3.6",  "100",    "0.58005", "20.83"};

template <typename Number, typename Operation>
void runBinary(benchmark::State& state, const std::vector<Number>& operands, Operation operation) {
    std::size_t i = 0;
    std::size_t j = 5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(operands[i], operands[j]));
        if (++i == operands.size()) i = 0;
        if (++j == operands.size()) j = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Number, typename Operation>
void runUnary(benchmark::State& state, const std::vector<Number>& operands, Operation operation) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(operands[i]));
        if (++i == operands.size()) i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

std::vector<rtl::Extended> extendedOperands() {
    std::vector<rtl::Extended> values;
    for (const std::u16string& t : wide(kOperandTexts))
        values.push_back(rtl::readNumber(t, kPoint));
    return values;
}

void BM_Add(benchmark::State& state) { runBinary(state, extendedOperands(), rtl::add); }
void BM_Subtract(benchmark::State& state) { runBinary(state, extendedOperands(), rtl::subtract); }
void BM_Multiply(benchmark::State& state) { runBinary(state, extendedOperands(), rtl::multiply); }
void BM_Divide(benchmark::State& state) { runBinary(state, extendedOperands(), rtl::divide); }
void BM_ToDouble(benchmark::State& state) { runUnary(state, extendedOperands(), rtl::toDouble); }
void BM_RoundToInt64(benchmark::State& state) {
    runUnary(state, extendedOperands(), rtl::roundToInt64);
}
void BM_Greater(benchmark::State& state) {
    runBinary(state, extendedOperands(), [](rtl::Extended a, rtl::Extended b) { return a > b; });
}
BENCHMARK(BM_Add);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Divide);
BENCHMARK(BM_ToDouble);
BENCHMARK(BM_RoundToInt64);
BENCHMARK(BM_Greater);

#if defined(__x86_64__)
// The checked arithmetic as the program computed it before, on the x87
// unit: operands and result through volatile objects, a fault flag left
// over from elsewhere cleared first, the faults read from the status word
// afterwards. Only as the reference for the figures above.
namespace x87path {

unsigned short status() {
    unsigned short word;
    __asm__ volatile("fnstsw %0" : "=am"(word) : : "memory");
    return word;
}

constexpr unsigned kFaults = 0x01 | 0x04 | 0x08;

template <typename Result, typename Operation>
__attribute__((noinline)) Result checked(long double a, long double b, Operation operation) {
    volatile long double left = a;
    volatile long double right = b;
    if (status() & kFaults) __asm__ volatile("fnclex" : : : "memory");
    volatile Result result = operation(left, right);
    if (status() & kFaults) {
        __asm__ volatile("fnclex" : : : "memory");
        throw std::runtime_error("fault");
    }
    return result;
}

long double add(long double a, long double b) {
    return checked<long double>(a, b, [](long double x, long double y) { return x + y; });
}
long double subtract(long double a, long double b) {
    return checked<long double>(a, b, [](long double x, long double y) { return x - y; });
}
long double multiply(long double a, long double b) {
    return checked<long double>(a, b, [](long double x, long double y) { return x * y; });
}
long double divide(long double a, long double b) {
    return checked<long double>(a, b, [](long double x, long double y) { return x / y; });
}
double toDouble(long double a) {
    return checked<double>(a, 0, [](long double x, long double) { return static_cast<double>(x); });
}
std::int64_t roundToInt64(long double a) {
    return checked<std::int64_t>(
        a, 0, [](long double x, long double) { return static_cast<std::int64_t>(std::llrint(x)); });
}

std::vector<long double> operands() {
    std::vector<long double> values;
    for (const std::string& t : kOperandTexts) values.push_back(std::strtold(t.c_str(), nullptr));
    return values;
}

}  // namespace x87path

void BM_X87Add(benchmark::State& state) { runBinary(state, x87path::operands(), x87path::add); }
void BM_X87Subtract(benchmark::State& state) {
    runBinary(state, x87path::operands(), x87path::subtract);
}
void BM_X87Multiply(benchmark::State& state) {
    runBinary(state, x87path::operands(), x87path::multiply);
}
void BM_X87Divide(benchmark::State& state) {
    runBinary(state, x87path::operands(), x87path::divide);
}
void BM_X87ToDouble(benchmark::State& state) {
    runUnary(state, x87path::operands(), x87path::toDouble);
}
void BM_X87RoundToInt64(benchmark::State& state) {
    runUnary(state, x87path::operands(), x87path::roundToInt64);
}
BENCHMARK(BM_X87Add);
BENCHMARK(BM_X87Subtract);
BENCHMARK(BM_X87Multiply);
BENCHMARK(BM_X87Divide);
BENCHMARK(BM_X87ToDouble);
BENCHMARK(BM_X87RoundToInt64);
#endif

// One press per page (range(0): its index in calc::kPages): the first fields,
// as many as the page takes values, hold a number, and the others, computed,
// are emptied again before the next press (launch: the acceleration,
// capacity: the riders per hour, speed: m/s). A page on which that press
// does not compute every other field, or fails, is reported, not measured.
void ignoreNotice(const std::u16string&) {}

void BM_Compute(benchmark::State& state) {
    static const char16_t* const kNumbers[] = {u"30", u"7", u"3"};
    const calc::PageDescription& page = *calc::kPages[static_cast<std::size_t>(state.range(0))];
    calc::TextFields fields(page);
    const std::size_t given = page.values;
    for (std::size_t i = 0; i < given; ++i) fields[i].setText(kNumbers[i % std::size(kNumbers)]);
    const auto emptyComputed = [&] {
        for (std::size_t i = given; i < fields.size(); ++i) fields[i].setText(std::u16string());
    };
    state.SetLabel(std::string(page.name));
    try {
        const calc::ClickResult click = page.compute(fields.all(), ignoreNotice, kComma);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (click.wrote(i) != (i >= given)) {
                state.SkipWithError("the press computes not the fields after the values given");
                return;
            }
        }
    } catch (const rtl::Exception&) {
        state.SkipWithError("the press raises an error");
        return;
    }
    for (auto _ : state) {
        emptyComputed();
        benchmark::DoNotOptimize(page.compute(fields.all(), ignoreNotice, kComma));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compute)->DenseRange(0, static_cast<int>(std::size(calc::kPages)) - 1);

// A launch table as planners write it: speeds from 20 to 60 m/s in steps of
// 0,5, times from 2 to 6 s, each row with another of the fields empty. The
// columns are those of calc/launch.h, by field index.
std::string launchTable(std::size_t rows) {
    using namespace calc::launch;
    static_assert(
        kFieldCount == 4,
        "launchTable gives each field of calc/launch.h a value: give the new one its own");
    std::string text;
    for (std::size_t r = 0; r < rows; ++r) {
        const unsigned speed = 40 + static_cast<unsigned>(r % 81);      // halves of m/s
        const unsigned time = 20 + static_cast<unsigned>(r / 81 % 41);  // tenths of s
        char target[16], seconds[16];
        std::snprintf(target, sizeof target, "%u,%u", speed / 2, speed % 2 * 5);
        std::snprintf(seconds, sizeof seconds, "%u,%u", time / 10, time % 10);
        std::string fields[kFieldCount];
        fields[InitialSpeed] = "0";
        fields[TargetSpeed] = target;
        fields[Time] = seconds;
        fields[Acceleration] = "1,25";
        fields[r % kFieldCount].clear();
        for (std::size_t i = 0; i < kFieldCount; ++i) {
            text += fields[i];
            text += i + 1 < kFieldCount ? '\t' : '\n';
        }
    }
    return text;
}

// The first line of the batch's output whose status is not "ok", or empty:
// the tables are realistic, every line computes a field.
std::string firstLineNotOk(const calc::PageDescription& page, const std::string& output) {
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) end = output.size();
        const std::string line = output.substr(start, end - start);
        std::size_t status = 0;
        for (std::size_t i = 0; i < page.fields.size() && status != std::string::npos; ++i)
            status = line.find('\t', status) + 1;
        if (status == 0 || line.compare(status, 3, "ok\t") != 0) return line;
        start = end + 1;
    }
    return std::string();
}

// Skips the benchmark when a batch over `input` answers a line with anything
// but "ok": a table that no longer fits its page is reported, not measured.
bool tableFits(benchmark::State& state, const calc::PageDescription& page,
               const std::string& input) {
    std::string output;
    cli::BatchProcessor(page, kComma).processText(input, output);
    const std::string line = firstLineNotOk(page, output);
    if (line.empty()) return true;
    state.SkipWithError(("a line of the table does not compute: " + line).c_str());
    return false;
}

constexpr std::size_t kBatchRows = 100000;

// The batch over a table in memory: splitting, decoding, pressing, writing.
void BM_BatchLaunchInMemory(benchmark::State& state) {
    const std::string input = launchTable(kBatchRows);
    if (!tableFits(state, calc::launch::kPage, input)) return;
    std::string output;
    for (auto _ : state) {
        output.clear();
        cli::BatchProcessor processor(calc::launch::kPage, kComma);
        processor.processText(input, output);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kBatchRows));
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(input.size()));
}
BENCHMARK(BM_BatchLaunchInMemory)->Unit(benchmark::kMillisecond);

// The batch end to end as the command line runs it: read(2) from a file,
// write(2) to /dev/null.
void BM_BatchLaunchFiles(benchmark::State& state) {
    const std::string input = launchTable(kBatchRows);
    if (!tableFits(state, calc::launch::kPage, input)) return;
    std::FILE* file = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), file);
    std::fflush(file);
    const int inputFd = fileno(file);
    const int nullFd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        ::lseek(inputFd, 0, SEEK_SET);
        if (cli::runBatch(calc::launch::kPage, kComma, inputFd, nullFd, false) != 0)
            state.SkipWithError("the batch failed");
    }
    ::close(nullFd);
    std::fclose(file);
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(kBatchRows));
}
BENCHMARK(BM_BatchLaunchFiles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
