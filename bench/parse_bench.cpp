// The parse routine over large files of the test model family: data records of 254 words one after
// the other, each read whole by the family's dispatcher, against a raw sequential read of the same
// file as the floor. The argument is the file size in MiB.
//
// ParsePeakMemory reports the peak resident size after parsing 100 MiB and after parsing 1 GiB: the
// parse keeps nothing per record, so the two must stay close.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "core/base/ParserException.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/testkit/TestModelFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::uint64_t MiB = 1024 * 1024;

struct TempFile {
    explicit TempFile(std::uint64_t mib) : path(vm::platform::uniqueTempPath("parse-bench-", ".trn")) {
        bytes = vm::testkit::writeLargeTestModelFile(path, mib * MiB);
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
    std::uint64_t bytes = 0;
};

// One file per size for the whole run.
const TempFile& fileOf(std::uint64_t mib) {
    static std::map<std::uint64_t, std::unique_ptr<TempFile>> files;
    auto& f = files[mib];
    if (!f)
        f = std::make_unique<TempFile>(mib);
    return *f;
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
    const TempFile& f = fileOf(static_cast<std::uint64_t>(state.range(0)));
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
BENCHMARK(ParseLoop_floor)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void ParsePeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(parseFile(fileOf(100).path));
        const double small = peakMiB();
        benchmark::DoNotOptimize(parseFile(fileOf(1024).path));
        const double large = peakMiB();
        state.counters["peak_100MiB_MiB"] = small;
        state.counters["peak_1GiB_MiB"] = large;
        state.counters["more_MiB"] = large - small;
    }
}
BENCHMARK(ParsePeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
