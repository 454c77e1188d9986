// Parsing an H51 logger file written by the test kit: three profiles of four logged values (24-byte
// records at 100 ms) and a summary-results block (main results and a 1/3-octave spectrum) every
// 10 minutes. The whole file goes through the parse routine: setup records, the logger body, the
// logger and summary-result sequences. The floor is a raw sequential read of the same file.
//
// The file is 256 MiB by default; VM_H51_BENCH_MIB selects another size (1024 for the 1 GiB figure).
// H51ParsePeakMemory reports the peak resident size after parsing a 100 MiB file and after the large
// one: what the parse keeps grows with the summary cycles, not with the records.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/models/ModelParsers.hpp"
#include "parsers/testkit/H51FileWriter.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::uint64_t MiB = 1024 * 1024;

std::int64_t largeMiB() {
    const char* v = std::getenv("VM_H51_BENCH_MIB");
    const long long n = v ? std::atoll(v) : 0;
    return n > 0 ? n : 256;
}

struct TempFile {
    explicit TempFile(std::uint64_t mib) : path(vm::platform::uniqueTempPath("h51parse-bench-", ".h51")) {
        vm::testkit::H51FileOptions o;
        o.profiles = 3;
        o.profileBuffer = 0xF;
        o.loggerStepMs = 100;
        o.summaryEvery = 6000;
        bytes = vm::testkit::writeLargeH51LoggerFile(path, mib * MiB, o);
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
    std::uint64_t bytes = 0;
};

const TempFile& fileOf(std::uint64_t mib) {
    static std::map<std::uint64_t, std::unique_ptr<TempFile>> files;
    auto& f = files[mib];
    if (!f)
        f = std::make_unique<TempFile>(mib);
    return *f;
}

// False when the file was not read whole.
bool parseFile(const TempFile& f) {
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
    const TempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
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
    const TempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
    std::vector<char> buffer(MiB);
    for (auto _ : state) {
        const int fd = ::open(f.path.c_str(), O_RDONLY);
        std::uint64_t total = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            total += static_cast<std::uint64_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes));
}
BENCHMARK(H51Parse_floor)->Arg(largeMiB())->Unit(benchmark::kMillisecond)->UseRealTime();

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void H51ParsePeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const TempFile& small = fileOf(100);
        const TempFile& large = fileOf(static_cast<std::uint64_t>(state.range(0)));
        benchmark::DoNotOptimize(parseFile(small));
        const double a = peakMiB();
        benchmark::DoNotOptimize(parseFile(large));
        const double b = peakMiB();
        state.counters["peak_100MiB_MiB"] = a;
        state.counters["peak_large_MiB"] = b;
        state.counters["more_MiB"] = b - a;
    }
}
BENCHMARK(H51ParsePeakMemory)->Arg(largeMiB())->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
