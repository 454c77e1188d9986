// Parsing an M24 logger file written by the test kit: three profiles of four logged values behind the
// record's flags word (26-byte records at 100 ms) and a summary-results block (dose blocks of the three
// profiles, statistics and a 1/1-octave spectrum) every 10 minutes. The whole file goes through the
// parse routine: setup records, the logger body with its flag words, the logger and summary-result
// sequences. The floor is a raw sequential read of the same file.
//
// The file is 1 GiB by default; VM_M24_BENCH_MIB selects another size. M24ParsePeakMemory reports the
// peak resident size after parsing a 100 MiB file and after the large one.

#include "bench/ModelParseBench.hpp"
#include "parsers/testkit/M24FileWriter.hpp"

namespace {

bench::LargeTempFiles& files() {
    static bench::LargeTempFiles f("m24parse-bench-", ".m24",
                                   [](const std::filesystem::path& path, std::uint64_t bytes) {
                                       vm::testkit::M24FileOptions o;
                                       o.fileSystemVersion = 117;
                                       o.profiles = 3;
                                       o.profileBuffer = 0xF;
                                       o.loggerStepMs = 100;
                                       o.summaryEvery = 6000;
                                       return vm::testkit::writeLargeM24LoggerFile(path, bytes, o);
                                   });
    return f;
}

const std::int64_t largeMiB = bench::sizeFromEnvironment("VM_M24_BENCH_MIB", 1024);

void M24Parse(benchmark::State& state) {
    bench::modelParse(state, files().of(static_cast<std::uint64_t>(state.range(0))));
}
BENCHMARK(M24Parse)->Arg(largeMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void M24Parse_floor(benchmark::State& state) {
    bench::modelParseFloor(state, files().of(static_cast<std::uint64_t>(state.range(0))));
}
BENCHMARK(M24Parse_floor)->Arg(largeMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void M24ParsePeakMemory(benchmark::State& state) {
    bench::modelParsePeakMemory(state, files());
}
BENCHMARK(M24ParsePeakMemory)->Arg(largeMiB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
