// Whole-day block walks through sequences against raw positional scans of the same record files that
// decode the same words:
// - a 24-hour 1/3-octave logger at 100 ms (864,000 records of an overload word, 36 band levels and three
//   totals, 160 bytes each, about 138 MB) read as OctaveResults;
// - a 24-hour level logger at 100 ms (864,000 packed level words) read as Db100, by a callback that
//   takes runs of records (WalkLevelLoggerDay) and by one that knows single records only (PerRecord).
// The octave day is also read through readSpan (re-stepped onto its own axis), the path views take.
// OctaveLoggerPeakMemory reports the peak resident size after reading one day and after reading seven
// (the seven-day axis places the day's file seven times, one period per day): reading longer must not
// cost memory in proportion.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/RawLevelScan.hpp"
#include "core/engine/Sequence.hpp"
#include "core/storage/SeqBinFileLayout.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/storage/SeqCommon.hpp"
#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::int64_t kRecords = std::int64_t{24} * 3600 * 10;
constexpr std::int64_t kStep = 100;
constexpr std::int32_t kBands = 36;
constexpr std::int32_t kTotals = 3;
constexpr std::uint32_t kOctRecSize = 4 * (1 + kBands + kTotals);
constexpr std::uint32_t kLevelRecSize = 4;
constexpr std::size_t kChunk = 256u << 10;
constexpr std::int64_t kDay = kRecords * kStep;

std::int32_t bandLevel(std::int64_t i, std::int32_t b) {
    return static_cast<std::int32_t>(2000 + ((i * 37 + std::int64_t{b} * 113) % 6000));
}

struct TempPath {
    std::filesystem::path path;
    explicit TempPath(const char* stem) : path(vm::platform::uniqueTempPath(stem, ".bin")) {}
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    ~TempPath() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

// Writes kRecords records of `words` 32-bit words each, produced by fill(record index, word pointer).
template <class Fill>
void writeWords(const std::filesystem::path& path, std::uint32_t words, Fill fill) {
    vm::platform::PositionalFile out(path, vm::platform::PositionalFile::Mode::ReadWrite);
    std::vector<std::uint32_t> block;
    constexpr std::int64_t perBlock = 8192;
    for (std::int64_t first = 0; first < kRecords; first += perBlock) {
        const std::int64_t n = std::min(perBlock, kRecords - first);
        block.assign(static_cast<std::size_t>(n * words), 0);
        for (std::int64_t k = 0; k < n; ++k)
            fill(first + k, &block[static_cast<std::size_t>(k * words)]);
        out.writeAt(static_cast<std::uint64_t>(first) * words * 4, block.data(), block.size() * 4);
    }
    out.close();
}

// `days` periods of one day each, every one over the same file from offset 0.
SeqCommon dayAxis(int days) {
    SeqCommon axis;
    for (int d = 0; d < days; ++d)
        axis.addPeriod(SeqPeriod(DateTimeSpan(1 + d * kDay), DateTimeSpan(kStep), d * kRecords, kRecords, 0,
                                 DateTimeSpan()));
    return axis;
}

OctaveSeqInfo thirdOctaves() {
    OctaveSeqInfo info;
    info.octFreqInfo.nofOctaves = kBands;
    info.octFreqInfo.nofTotals = kTotals;
    return info;
}

struct Fixture {
    TempPath octave{"seqbench-oct"};
    TempPath level{"seqbench-lvl"};
    SeqCommon oneDay = dayAxis(1);
    SeqCommon sevenDays = dayAxis(7);

    Fixture() {
        writeWords(octave.path, kOctRecSize / 4, [](std::int64_t i, std::uint32_t* rec) {
            rec[0] = i % 101 == 0 ? 1u : 0u;
            for (std::int32_t b = 0; b < kBands + kTotals; ++b)
                rec[1 + b] = static_cast<std::uint32_t>(bandLevel(i, b));
        });
        writeWords(level.path, 1, [](std::int64_t i, std::uint32_t* rec) {
            rec[0] = seq_bin::packLevel(bandLevel(i, 0), 0, i % 101 == 0);
        });
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

using OctaveSequence = Sequence<OctaveResults, OctaveSeqInfo>;
using LevelSequence = Sequence<Db100, SeqInfo>;

std::unique_ptr<OctaveSequence> openOctave(const SeqCommon& axis) {
    auto* access = new SequenceDataAccess(0);
    if (!access->open(fixture().octave.path.wstring(), kOctRecSize)) {
        delete access;
        throw std::runtime_error("cannot open the octave record file");
    }
    return std::make_unique<OctaveSequence>(access, axis, thirdOctaves(),
                                            std::make_shared<SeqBinFile_OctaveSeqConvFunc>(0));
}

std::unique_ptr<LevelSequence> openLevel(const SeqCommon& axis) {
    auto* access = new SequenceDataAccess(0);
    if (!access->open(fixture().level.path.wstring(), kLevelRecSize)) {
        delete access;
        throw std::runtime_error("cannot open the level record file");
    }
    return std::make_unique<LevelSequence>(access, axis, SeqInfo(),
                                           std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0));
}

// Sums every level and status the walk hands out, as the floors do.
struct OctaveSum : SeqResultFunc<OctaveResults> {
    bool operator()(const OctaveResults& r, const DateTimeSpan&, unsigned char s) override {
        for (const Db100& v : r.octaves)
            sum += v.db100;
        sum += s;
        ++records;
        return true;
    }
    std::int64_t sum = 0;
    std::int64_t records = 0;
};

struct OctaveSumEx : SeqResultFuncEx<OctaveResults> {
    bool operator()(const OctaveResults& r, const DateTimeSpan&, unsigned char s, int) override {
        for (const Db100& v : r.octaves)
            sum += v.db100;
        sum += s;
        ++records;
        return true;
    }
    std::int64_t sum = 0;
    std::int64_t records = 0;
};

// A callback that knows single records only: one virtual call per record.
struct LevelSum : SeqResultFunc<Db100> {
    bool operator()(const Db100& r, const DateTimeSpan&, unsigned char s) override {
        sum += r.db100 + s;
        ++records;
        return true;
    }
    std::int64_t sum = 0;
    std::int64_t records = 0;
};

// The same sums taken a run of records at a time, as the hot callers (totals, aggregation) do.
struct LevelBlockSum : LevelSum {
    bool onBlock(const SeqResultBlock<Db100>& block) override {
        std::int64_t s = 0;  // a local: the status bytes could alias a member
        for (std::size_t k = 0; k < block.count; ++k)
            s += block.records[k].db100 + block.status[k];
        sum += s;
        records += static_cast<std::int64_t>(block.count);
        return true;
    }
};

void WalkOctaveLoggerDay(benchmark::State& state) {
    auto seq = openOctave(fixture().oneDay);
    for (auto _ : state) {
        OctaveSum sink;
        SeqDataParamsEx<OctaveSequence> params(*seq);
        seq->readRecordRange(0, kRecords, &sink, seq->getSeqCommon(), &params);
        if (sink.records != kRecords)
            state.SkipWithError("wrong number of records");
        benchmark::DoNotOptimize(sink.sum);
    }
    state.SetBytesProcessed(state.iterations() * kRecords * kOctRecSize);
}
BENCHMARK(WalkOctaveLoggerDay)->Unit(benchmark::kMillisecond);

void ReadSpanOctaveLoggerDay(benchmark::State& state) {
    auto seq = openOctave(fixture().oneDay);
    SeqCommon& axis = *seq->getSeqCommon();
    for (auto _ : state) {
        OctaveSumEx sink;
        seq->readSpan(DateTimeSpan(1), axis.getDuration(), axis, axis, sink, 1, nullptr);
        if (sink.records != kRecords)
            state.SkipWithError("wrong number of records");
        benchmark::DoNotOptimize(sink.sum);
    }
    state.SetBytesProcessed(state.iterations() * kRecords * kOctRecSize);
}
BENCHMARK(ReadSpanOctaveLoggerDay)->Unit(benchmark::kMillisecond);

// Large positional reads of the whole file; every record's overload word and levels decoded into a
// spectrum's values and summed.
void scanOctave(benchmark::State& state) {
    vm::platform::PositionalFile in(fixture().octave.path);
    std::vector<char> buffer(kChunk / kOctRecSize * kOctRecSize);
    std::vector<Db100> values(kBands + kTotals);
    for (auto _ : state) {
        std::int64_t sum = 0;
        std::uint64_t offset = 0;
        for (;;) {
            const std::size_t got = in.readAt(offset, buffer.data(), buffer.size());
            for (std::size_t p = 0; p + kOctRecSize <= got; p += kOctRecSize) {
                const char* rec = buffer.data() + p;
                sum += seq_bin::load32(rec) & 1u;
                seq_bin::loadLevels(rec + 4, values.data(), values.size());
                for (const Db100& v : values)
                    sum += v.db100;
            }
            if (got < buffer.size())
                break;
            offset += got;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kRecords * kOctRecSize);
}
BENCHMARK(scanOctave)->Name("WalkOctaveLoggerDay_floor")->Unit(benchmark::kMillisecond);
BENCHMARK(scanOctave)->Name("ReadSpanOctaveLoggerDay_floor")->Unit(benchmark::kMillisecond);

template <class Sink>
void walkLevelDay(benchmark::State& state) {
    auto seq = openLevel(fixture().oneDay);
    for (auto _ : state) {
        Sink sink;
        SeqDataParamsEx<LevelSequence> params(*seq);
        seq->readRecordRange(0, kRecords, &sink, seq->getSeqCommon(), &params);
        if (sink.records != kRecords)
            state.SkipWithError("wrong number of records");
        benchmark::DoNotOptimize(sink.sum);
    }
    state.SetBytesProcessed(state.iterations() * kRecords * kLevelRecSize);
}
void WalkLevelLoggerDay(benchmark::State& state) {
    walkLevelDay<LevelBlockSum>(state);
}
BENCHMARK(WalkLevelLoggerDay)->Unit(benchmark::kMillisecond);
void WalkLevelLoggerDayPerRecord(benchmark::State& state) {
    walkLevelDay<LevelSum>(state);
}
BENCHMARK(WalkLevelLoggerDayPerRecord)->Unit(benchmark::kMillisecond);

void WalkLevelLoggerDay_floor(benchmark::State& state) {
    vm::platform::PositionalFile in(fixture().level.path);
    std::vector<char> buffer(kChunk);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::scanLevelWords(in, buffer, kLevelRecSize));
    }
    state.SetBytesProcessed(state.iterations() * kRecords * kLevelRecSize);
}
BENCHMARK(WalkLevelLoggerDay_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkLevelLoggerDay_floor)->Name("WalkLevelLoggerDayPerRecord_floor")->Unit(benchmark::kMillisecond);

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Reads every record of an axis through readSpan, the public path of views.
std::int64_t readAll(const SeqCommon& axis) {
    auto seq = openOctave(axis);
    SeqCommon& own = *seq->getSeqCommon();
    OctaveSumEx sink;
    seq->readSpan(DateTimeSpan(1), own.getDuration(), own, own, sink, 1, nullptr);
    return sink.records;
}

void OctaveLoggerPeakMemory(benchmark::State& state) {
    Fixture& f = fixture();
    double oneDay = 0.0;
    double sevenDays = 0.0;
    for (auto _ : state) {
        if (readAll(f.oneDay) != kRecords)
            state.SkipWithError("wrong number of records in one day");
        oneDay = peakResidentMiB();
        if (readAll(f.sevenDays) != 7 * kRecords)
            state.SkipWithError("wrong number of records in seven days");
        sevenDays = peakResidentMiB();
    }
    state.counters["peak_1d_MiB"] = oneDay;
    state.counters["peak_7d_MiB"] = sevenDays;
    state.counters["more_MiB"] = sevenDays - oneDay;
}
BENCHMARK(OctaveLoggerPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
