// The logger body reader over a large body: 64-byte data records at 100 ms, a marker word every
// 10,000 records, a summary-results block (two records) every 60 s, and 1 % of the words the
// undefined word 0xD000 (four fields undefined in runs of 800 records, as an instrument lacking a value
// for a while writes them). The floor is a raw sequential read of the same file. The argument is the
// body size in MiB.
//
// LoggerBodyPeakMemory reports the peak resident size after reading 100 MiB and after 1 GiB: the
// reader keeps runs and periods, not records, so the two must stay close.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <vector>

#include "core/types/MeasureInfo.hpp"
#include "parsers/InstrumentFileStream.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::uint64_t MiB = std::uint64_t{1024} * 1024;
constexpr std::uint32_t kRecordSize = 64;
constexpr std::int64_t kControlEvery = 10'000;
constexpr std::int64_t kSummaryEvery = 600;  // records of 100 ms in 60 s
constexpr std::int64_t kUndefinedRun = 800;  // of every 10,000 records, in four fields

void put(std::vector<std::uint8_t>& out, std::uint16_t w) {
    out.push_back(static_cast<std::uint8_t>(w & 0xFF));
    out.push_back(static_cast<std::uint8_t>(w >> 8));
}

// Writes the body in blocks; answers its size and data-record count.
std::uint64_t writeBody(const std::filesystem::path& path, std::uint64_t bytes, std::int64_t& records) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    std::vector<std::uint8_t> block;
    std::uint64_t written = 0;
    records = 0;
    bool markerOn = false;
    while (written < bytes) {
        block.clear();
        while (block.size() < (1u << 20)) {
            const std::int64_t i = records;
            if (i % kControlEvery == 0 && i > 0) {
                markerOn = !markerOn;
                put(block, markerOn ? 0x8001 : 0x8000);
            }
            if (i % kSummaryEvery == 0) {
                // 0xC3nn, two records of two words (ids 0x20 and 0x21), trailer.
                put(block, 0xC306);
                put(block, 0x0220);
                put(block, 0x1111);
                put(block, 0x0221);
                put(block, 0x2222);
                put(block, 0x0000);
            }
            const bool undefined = i % kControlEvery < kUndefinedRun;
            for (std::uint32_t w = 0; w < kRecordSize / 2; ++w) {
                if (w == 0)
                    put(block, static_cast<std::uint16_t>(0x1000 + (i & 0xFFF)));
                else if (undefined && w >= 4 && w < 8)
                    put(block, 0xD000);
                else
                    put(block, static_cast<std::uint16_t>(0x2000 + ((i * 7 + w) & 0x3FFF)));
            }
            ++records;
        }
        f.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
        written += block.size();
    }
    return written;
}

struct TempBody {
    explicit TempBody(std::uint64_t mib) : path(vm::platform::uniqueTempPath("loggerbody-bench-", ".bin")) {
        bytes = writeBody(path, mib * MiB, records);
    }
    ~TempBody() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    std::filesystem::path path;
    std::uint64_t bytes = 0;
    std::int64_t records = 0;
};

const TempBody& bodyOf(std::uint64_t mib) {
    static std::map<std::uint64_t, std::unique_ptr<TempBody>> bodies;
    auto& b = bodies[mib];
    if (!b)
        b = std::make_unique<TempBody>(mib);
    return *b;
}

class BenchReader : public LoggerBodyReader {
public:
    using LoggerBodyReader::LoggerBodyReader;
    std::uint32_t loggerRecordSize() const override { return kRecordSize; }
    void decodeLoggerRecord(const std::uint8_t* record, std::uint32_t, std::int64_t, std::int64_t,
                            std::int64_t, LoggerMarkerSets&) override {
        sum += record[2];
    }
    std::uint64_t sum = 0;
};

// Answers the records read, or -1 when the body was not read whole.
std::int64_t readBody(const TempBody& body) {
    SingleFile file;
    file.settInfo.measureInfo.bufStep = DateTimeSpan(100);
    file.settInfo.measureInfo.intTimeInfo.intTime = DateTimeSpan(60'000);
    UnitFileParser parser(file, nullptr);
    parser.state.fileName = body.path.wstring();
    BenchReader reader(parser);
    InstrumentFileStream in(body.path);
    SeqCommon axis, meteo, sr;
    std::int64_t length = static_cast<std::int64_t>(body.bytes);
    std::int64_t limit = -1;
    reader.readLoggerData(in, &length, &limit, &axis, &meteo, &sr, false);
    benchmark::DoNotOptimize(reader.sum);
    if (file.partlyRead || length != static_cast<std::int64_t>(body.bytes))
        return -1;
    return reader.recordsRead;
}

void LoggerBody(benchmark::State& state) {
    const TempBody& b = bodyOf(static_cast<std::uint64_t>(state.range(0)));
    for (auto _ : state) {
        if (readBody(b) != b.records) {
            state.SkipWithError("the body was not read whole");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.bytes));
}
BENCHMARK(LoggerBody)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoggerBody_floor(benchmark::State& state) {
    const TempBody& b = bodyOf(static_cast<std::uint64_t>(state.range(0)));
    std::vector<char> buffer(MiB);
    for (auto _ : state) {
        const int fd = ::open(b.path.c_str(), O_RDONLY);
        std::uint64_t total = 0;
        for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;)
            total += static_cast<std::uint64_t>(n);
        ::close(fd);
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * b.bytes));
}
BENCHMARK(LoggerBody_floor)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void LoggerBodyPeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        const TempBody& small = bodyOf(100);
        const TempBody& large = bodyOf(static_cast<std::uint64_t>(state.range(0)));
        benchmark::DoNotOptimize(readBody(small));
        const double a = peakMiB();
        benchmark::DoNotOptimize(readBody(large));
        const double b = peakMiB();
        state.counters["peak_100MiB_MiB"] = a;
        state.counters["peak_large_MiB"] = b;
        state.counters["more_MiB"] = b - a;
    }
}
BENCHMARK(LoggerBodyPeakMemory)->Arg(1024)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
