#pragma once
// The bodies of the model-file parse benchmarks (one program per model): the whole file through the
// parse routine with the model parsers registered, a raw sequential read of the same file as the
// floor, and the peak resident size after parsing a 100 MiB file and then the large one (what the
// parse keeps must grow with the summary cycles, not with the records).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/ParseBenchFiles.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"

namespace bench {

// The large file's size in MiB: the environment variable `name`, or `fallback`.
inline std::int64_t sizeFromEnvironment(const char* name, std::int64_t fallback) {
    const char* v = std::getenv(name);
    const long long n = v ? std::atoll(v) : 0;
    return n > 0 ? n : fallback;
}

// False when the file was not read whole or gave no logger sequence.
inline bool parseModelFile(const LargeTempFile& f) {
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

inline void modelParse(benchmark::State& state, const LargeTempFile& f) {
    for (auto _ : state) {
        if (!parseModelFile(f)) {
            state.SkipWithError("the file was not read whole");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

inline void modelParseFloor(benchmark::State& state, const LargeTempFile& f) {
    std::vector<char> buffer(MiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(readWholeFile(f.path, buffer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}

inline void modelParsePeakMemory(benchmark::State& state, LargeTempFiles& files) {
    for (auto _ : state) {
        const LargeTempFile& small = files.of(100);
        const LargeTempFile& large = files.of(static_cast<std::uint64_t>(state.range(0)));
        benchmark::DoNotOptimize(parseModelFile(small));
        const double a = peakMiB();
        benchmark::DoNotOptimize(parseModelFile(large));
        const double b = peakMiB();
        state.counters["peak_100MiB_MiB"] = a;
        state.counters["peak_large_MiB"] = b;
        state.counters["more_MiB"] = b - a;
    }
}

}  // namespace bench
