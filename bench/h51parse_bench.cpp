// Parsing an H51 logger file written by the test kit: three profiles of four logged values (24-byte
// records at 100 ms) and a summary-results block (main results and a 1/3-octave spectrum) every
// 10 minutes. The whole file goes through the parse routine: setup records, the logger body, the
// logger and summary-result sequences. The floor is a raw sequential read of the same file.
//
// The file is 256 MiB by default; VM_H51_BENCH_MIB selects another size (1024 for the 1 GiB figure).
// H51ParsePeakMemory reports the peak resident size after parsing a 100 MiB file and after the large
// one: what the parse keeps grows with the summary cycles, not with the records.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/ParseBenchFiles.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"

namespace {

using bench::MiB;

std::int64_t largeMiB() {
    const char* v = std::getenv("VM_H51_BENCH_MIB");
    const long long n = v ? std::atoll(v) : 0;
    return n > 0 ? n : 256;
}

const bench::LargeTempFile& fileOf(std::uint64_t mib) {
    static bench::LargeTempFiles files("h51parse-bench-", ".h51",
                                       [](const std::filesystem::path& path, std::uint64_t bytes) {
                                           vm::testkit::H51FileOptions o;
                                           o.profiles = 3;
                                           o.profileBuffer = 0xF;
                                           o.loggerStepMs = 100;
                                           o.summaryEvery = 6000;
                                           return vm::testkit::writeLargeH51LoggerFile(path, bytes, o);
                                       });
    return files.of(mib);
}

// False when the file was not read whole.
bool parseFile(const bench::LargeTempFile& f) {
    registerModelParsers();
    SingleFile file;
    {
        InstrumentFileStream in(f.path);
        UnitFileParser parser(file, nullptr);
        parser.parse(in, f.path.wstring(), 0, nullptr);
    }
    const bool whole = !file.partlyRead && !file.results.channelResults.empty() &&
                       !file.results.channelResults.front().profileResults.empty() &&
                       !file.results.channelResults.front().profileResults.front().loggerSequences.empty();
    file.closeDataAccesses();
    return whole;
}

void H51Parse(benchmark::State& state) {
    const bench::LargeTempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) {
        if (!parseFile(f)) {
            state.SkipWithError("the file was not read whole");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(H51Parse)->Arg(largeMiB())->Unit(benchmark::kMillisecond)->UseRealTime();

void H51Parse_floor(benchmark::State& state) {
    const bench::LargeTempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
    std::vector<char> buffer(MiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::readWholeFile(f.path, buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(H51Parse_floor)->Arg(largeMiB())->Unit(benchmark::kMillisecond)->UseRealTime();

void H51ParsePeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const bench::LargeTempFile& small = fileOf(100);
        const bench::LargeTempFile& large = fileOf(static_cast<std::uint64_t>(state.range(0)));
        benchmark::DoNotOptimize(parseFile(small));
        const double a = bench::peakMiB();
        benchmark::DoNotOptimize(parseFile(large));
        const double b = bench::peakMiB();
        state.counters["peak_100MiB_MiB"] = a;
        state.counters["peak_large_MiB"] = b;
        state.counters["more_MiB"] = b - a;
    }
}
BENCHMARK(H51ParsePeakMemory)->Arg(largeMiB())->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
