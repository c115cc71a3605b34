// Reading and writing a number against strtold and snprintf("%.17Le"), one
// press of "Berechnen" per page, and the command line's batch end to end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/capacity.h"
#include "calc/field.h"
#include "calc/launch.h"
#include "calc/speed.h"
#include "cli/batch.h"
#include "cli/pages.h"
#include "rtl/decimal_separator.h"
#include "rtl/extended.h"
#include "rtl/number_text.h"

namespace {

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
        benchmark::DoNotOptimize(rtl::readNumber(texts[i], rtl::NumberFormat{u'.'}));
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
    for (const std::u16string& t : wide(kNumberTexts)) values.push_back(rtl::readNumber(t, rtl::NumberFormat{u'.'}));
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
        benchmark::DoNotOptimize(rtl::writeNumber(values[i], decimals, rtl::NumberFormat{u','}, 20));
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

void BM_WholeNumberText(benchmark::State& state) {
    long long value = 1200;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::wholeNumberText(value));
        value = value * 7 % 100003;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WholeNumberText);

// One press per page; the computed field is emptied again before the next.
void ignoreNotice(const std::u16string&) {}

void BM_ComputeLaunch(benchmark::State& state) {
    rtl::setDecimalSeparator(u',');
    calc::TextField initial(u"0"), target(u"30"), time(u"3"), acceleration;
    const calc::LaunchFields page{initial, target, time, acceleration};
    for (auto _ : state) {
        acceleration.setText(std::u16string());
        benchmark::DoNotOptimize(calc::computeLaunch(page, ignoreNotice));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeLaunch);

void BM_ComputeCapacity(benchmark::State& state) {
    rtl::setDecimalSeparator(u',');
    calc::TextField perTrain(u"32"), interval, perHour(u"1500");
    const calc::CapacityFields page{perTrain, interval, perHour};
    for (auto _ : state) {
        interval.setText(std::u16string());
        benchmark::DoNotOptimize(calc::computeCapacity(page, ignoreNotice));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeCapacity);

void BM_ComputeSpeed(benchmark::State& state) {
    rtl::setDecimalSeparator(u',');
    calc::TextField kmh(u"100"), ms;
    const calc::SpeedFields page{kmh, ms};
    for (auto _ : state) {
        ms.setText(std::u16string());
        benchmark::DoNotOptimize(calc::computeSpeed(page, ignoreNotice));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeSpeed);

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
    rtl::setDecimalSeparator(u',');
    const std::string input = launchTable(kBatchRows);
    std::string output;
    for (auto _ : state) {
        output.clear();
        cli::BatchProcessor processor(*cli::findPage("launch"));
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
    rtl::setDecimalSeparator(u',');
    const std::string input = launchTable(kBatchRows);
    std::FILE* file = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), file);
    std::fflush(file);
    const int inputFd = fileno(file);
    const int nullFd = ::open("/dev/null", O_WRONLY);
    for (auto _ : state) {
        ::lseek(inputFd, 0, SEEK_SET);
        if (cli::runBatch(*cli::findPage("launch"), inputFd, nullFd, false) != 0)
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
