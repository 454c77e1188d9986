// Parsing an M26 logger file written by the test kit: four channels of two profiles that log two
// values each, and 1/3-octave spectra (33 bands, 3 totals) logged on two channels (166-byte records at
// 100 ms). The whole file goes through the parse routine: setup records, summary results, the logger
// block at the offset its header states, and the logger sequences. The floor is a raw sequential read
// of the same file.
//
// The file is 1 GiB by default; VM_M26_BENCH_MIB selects another size. M26ParsePeakMemory reports the
// peak resident size after parsing a 100 MiB file and after the large one.

#include "bench/ModelParseBench.hpp"
#include "parsers/testkit/M26FileWriter.hpp"

namespace {

bench::LargeTempFiles& files() {
    static bench::LargeTempFiles f("m26parse-bench-", ".m26",
                                   [](const std::filesystem::path& path, std::uint64_t bytes) {
                                       vm::testkit::M26FileOptions o;
                                       o.fileSystemVersion = 336;
                                       o.channels = 4;
                                       o.rows = 2;
                                       o.profileBuffer = 0x3;
                                       o.spectrumChannels = 2;
                                       o.bands = 33;
                                       o.totals = 3;
                                       o.loggerStepMs = 100;
                                       return vm::testkit::writeLargeM26LoggerFile(path, bytes, o);
                                   });
    return f;
}

const std::int64_t largeMiB = bench::sizeFromEnvironment("VM_M26_BENCH_MIB", 1024);

void M26Parse(benchmark::State& state) {
    bench::modelParse(state, files().of(static_cast<std::uint64_t>(state.range(0))));
}
BENCHMARK(M26Parse)->Arg(largeMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void M26Parse_floor(benchmark::State& state) {
    bench::modelParseFloor(state, files().of(static_cast<std::uint64_t>(state.range(0))));
}
BENCHMARK(M26Parse_floor)->Arg(largeMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void M26ParsePeakMemory(benchmark::State& state) {
    bench::modelParsePeakMemory(state, files());
}
BENCHMARK(M26ParsePeakMemory)->Arg(largeMiB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
