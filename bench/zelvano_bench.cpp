// Reading and writing a number against strtold and snprintf("%.17Le"), one
// press of "Berechnen" per page, and the command line's batch end to end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/pages.h"
#include "calc/text_fields.h"
#include "cli/batch.h"
#include "rtl/extended.h"
#include "rtl/number_text.h"

namespace {

constexpr rtl::NumberFormat kComma{u','};
constexpr rtl::NumberFormat kPoint{u'.'};

// Texts as they stand in the fields, with the full stop as separator so
// that strtold reads the same texts in the C locale.
const std::vector<std::string> kNumberTexts = {
    "0",          "30",          "3",           "2.5",        "12.5",       "100",
    "27.77777778", "39.41995000", "0.58005000", "1.02",       "1.5E3",      "0.3125",
    "1200",       "76.80",       "9.80665",     "123456.789", "0.000123",   "59.5"};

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

std::vector<rtl::Extended> numberValues() {
    std::vector<rtl::Extended> values;
    for (const std::string& t : kNumberTexts) values.push_back(std::strtold(t.c_str(), nullptr));
    values.push_back(1.0L / 3);
    values.push_back(2.0L / 3);
    values.push_back(30.0 / 3 / 9.80665L);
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
    const std::vector<rtl::Extended> values = numberValues();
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

void BM_WholeNumberText(benchmark::State& state) {
    long long value = 1200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::wholeNumberText(value));
        value = value * 7 % 100003;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeNumberText);

// One press per page (range(0): its index in calc::kPages): every field but
// the last holds a number, and the last, computed, is emptied again before
// the next press (launch: the acceleration, capacity: the riders per hour,
// speed: m/s).
void ignoreNotice(const std::u16string&) {}

void BM_Compute(benchmark::State& state) {
    static const char16_t* const kNumbers[] = {u"30", u"7", u"3"};
    const calc::PageDescription& page = *calc::kPages[static_cast<std::size_t>(state.range(0))];
    calc::TextFields fields(page);
    const std::size_t last = fields.size() - 1;
    for (std::size_t i = 0; i < last; ++i) fields[i].setText(kNumbers[i % std::size(kNumbers)]);
    state.SetLabel(std::string(page.name));
    for (auto _ : state) {
        fields[last].setText(std::u16string());
        benchmark::DoNotOptimize(page.compute(fields.all(), ignoreNotice, kComma));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Compute)->DenseRange(0, static_cast<int>(std::size(calc::kPages)) - 1);

// A launch table as planners write it: speeds from 20 to 60 m/s in steps of
// 0,5, times from 2 to 6 s, each row with another of the four fields empty.
std::string launchTable(std::size_t rows) {
    std::string text;
    char line[96];
    for (std::size_t r = 0; r < rows; ++r) {
        const unsigned speed = 40 + static_cast<unsigned>(r % 81);  // halves of m/s
        const unsigned time = 20 + static_cast<unsigned>(r / 81 % 41);  // tenths of s
        const char* fields[4] = {"0", nullptr, nullptr, "1,25"};
        char target[16], seconds[16];
        std::snprintf(target, sizeof target, "%u,%u", speed / 2, speed % 2 * 5);
        std::snprintf(seconds, sizeof seconds, "%u,%u", time / 10, time % 10);
        fields[1] = target;
        fields[2] = seconds;
        fields[r % 4] = "";
        std::snprintf(line, sizeof line, "%s\t%s\t%s\t%s\n", fields[0], fields[1], fields[2],
                      fields[3]);
        text += line;
    }
    return text;
}

constexpr std::size_t kBatchRows = 100000;

// The batch over a table in memory: splitting, decoding, pressing, writing.
void BM_BatchLaunchInMemory(benchmark::State& state) {
    const std::string input = launchTable(kBatchRows);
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
    rtl::initializeFloatingPoint();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
