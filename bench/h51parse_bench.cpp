// Parsing an H51 logger file written by the test kit: three profiles of four logged values (24-byte
// records at 100 ms) and a summary-results block (main results and a 1/3-octave spectrum) every
// 10 minutes. The whole file goes through the parse routine: setup records, the logger body, the
// logger and summary-result sequences. The floor is a raw sequential read of the same file.
//
// The file is 256 MiB by default; VM_H51_BENCH_MIB selects another size (1024 for the 1 GiB figure).
// H51ParsePeakMemory reports the peak resident size after parsing a 100 MiB file and after the large
// one.

#include "bench/ModelParseBench.hpp"
#include "parsers/testkit/H51FileWriter.hpp"

namespace {

bench::LargeTempFiles& files() {
    static bench::LargeTempFiles f("h51parse-bench-", ".h51",
                                   [](const std::filesystem::path& path, std::uint64_t bytes) {
                                       vm::testkit::H51FileOptions o;
                                       o.profiles = 3;
                                       o.profileBuffer = 0xF;
                                       o.loggerStepMs = 100;
                                       o.summaryEvery = 6000;
                                       return vm::testkit::writeLargeH51LoggerFile(path, bytes, o);
                                   });
    return f;
}

const std::int64_t largeMiB = bench::sizeFromEnvironment("VM_H51_BENCH_MIB", 256);

void H51Parse(benchmark::State& state) {
    bench::modelParse(state, files().of(static_cast<std::uint64_t>(state.range(0))));
}
BENCHMARK(H51Parse)->Arg(largeMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void H51Parse_floor(benchmark::State& state) {
    bench::modelParseFloor(state, files().of(static_cast<std::uint64_t>(state.range(0))));
}
BENCHMARK(H51Parse_floor)->Arg(largeMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void H51ParsePeakMemory(benchmark::State& state) {
    bench::modelParsePeakMemory(state, files());
}
BENCHMARK(H51ParsePeakMemory)->Arg(largeMiB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
