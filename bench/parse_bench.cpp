// The parse routine over large files of the test model family: data records of 254 words one after
// the other, each read whole by the family's dispatcher, against a raw sequential read of the same
// file as the floor. The argument is the file size in MiB.
//
// ParsePeakMemory reports the peak resident size after parsing 100 MiB and after parsing 1 GiB: the
// parse keeps nothing per record, so the two must stay close.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/ParseBenchFiles.hpp"
#include "core/base/ParserException.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/testkit/TestModelFile.hpp"

namespace {

using bench::MiB;

const bench::LargeTempFile& fileOf(std::uint64_t mib) {
    static bench::LargeTempFiles files("parse-bench-", ".trn",
                                       [](const std::filesystem::path& path, std::uint64_t bytes) {
                                           return vm::testkit::writeLargeTestModelFile(path, bytes);
                                       });
    return files.of(mib);
}

std::int64_t parseFile(const std::filesystem::path& path) {
    vm::testkit::registerTestModelFamily();
    SingleFile file;
    InstrumentFileStream in(path);
    UnitFileParser parser(file, nullptr);
    parser.parse(in, path.wstring(), 0, nullptr);
    return file.partlyRead ? -1 : static_cast<std::int64_t>(in.tellg());
}

void ParseLoop(benchmark::State& state) {
    const bench::LargeTempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) {
        if (parseFile(f.path) != static_cast<std::int64_t>(f.bytes)) {
            state.SkipWithError("the parse stopped before the end of the file");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(ParseLoop)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

void ParseLoop_floor(benchmark::State& state) {
    const bench::LargeTempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
    std::vector<char> buffer(MiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::readWholeFile(f.path, buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(ParseLoop_floor)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

void ParsePeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseFile(fileOf(100).path));
        const double small = bench::peakMiB();
        benchmark::DoNotOptimize(parseFile(fileOf(1024).path));
        const double large = bench::peakMiB();
        state.counters["peak_100MiB_MiB"] = small;
        state.counters["peak_1GiB_MiB"] = large;
        state.counters["more_MiB"] = large - small;
    }
}
BENCHMARK(ParsePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
