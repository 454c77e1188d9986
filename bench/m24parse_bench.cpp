// Parsing an M24 logger file written by the test kit: three profiles of four logged values behind the
// record's flags word (26-byte records at 100 ms) and a summary-results block (dose blocks of the three
// profiles, statistics and a 1/1-octave spectrum) every 10 minutes. The whole file goes through the
// parse routine: setup records, the logger body with its flag words, the logger and summary-result
// sequences. The floor is a raw sequential read of the same file.
//
// The file is 1 GiB by default; VM_M24_BENCH_MIB selects another size. M24ParsePeakMemory reports the
// peak resident size after parsing a 100 MiB file and after the large one: what the parse keeps grows
// with the summary cycles, not with the records.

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
#include "parsers/testkit/M24FileWriter.hpp"

namespace {

using bench::MiB;

std::int64_t largeMiB() {
    const char* v = std::getenv("VM_M24_BENCH_MIB");
    const long long n = v ? std::atoll(v) : 0;
    return n > 0 ? n : 1024;
}

const bench::LargeTempFile& fileOf(std::uint64_t mib) {
    static bench::LargeTempFiles files("m24parse-bench-", ".m24",
                                       [](const std::filesystem::path& path, std::uint64_t bytes) {
                                           vm::testkit::M24FileOptions o;
                                           o.fileSystemVersion = 117;
                                           o.profiles = 3;
                                           o.profileBuffer = 0xF;
                                           o.loggerStepMs = 100;
                                           o.summaryEvery = 6000;
                                           return vm::testkit::writeLargeM24LoggerFile(path, bytes, o);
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

void M24Parse(benchmark::State& state) {
    const bench::LargeTempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) {
        if (!parseFile(f)) {
            state.SkipWithError("the file was not read whole");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(M24Parse)->Arg(largeMiB())->Unit(benchmark::kMillisecond)->UseRealTime();

void M24Parse_floor(benchmark::State& state) {
    const bench::LargeTempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
    std::vector<char> buffer(MiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::readWholeFile(f.path, buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(M24Parse_floor)->Arg(largeMiB())->Unit(benchmark::kMillisecond)->UseRealTime();

void M24ParsePeakMemory(benchmark::State& state) {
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
BENCHMARK(M24ParsePeakMemory)->Arg(largeMiB())->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
