// Aggregation levels of a 24-hour 1/3-octave logger at 100 ms (864,000 records of an overload word, 36
// band levels and three totals, 160 bytes each), the way a view draws it about 2,000 blocks wide. The
// buffer keeps levels on a chain of halving factors; a view takes the power of two nearest to records
// per block: 512 for the whole day (1,688 blocks), 16 for one hour (2,250 blocks).
// - BuildLevelsOctaveLoggerDay: every level of the chain from 16 to 512 built from nothing (16 from the
//   records, each coarser one from the one below), against one plain aggregating walk of the record
//   file, which is what every read costs without levels (the floor);
// - ReadDayAt2000Blocks and ReadHourAt2000Blocks: those reads from the filled levels, against the same
//   reads aggregated from the record file (the floor is the slow side here: the ratio is the share of
//   its time that the levels take);
// - OctaveLoggerLevelsPeakMemory: the peak resident size after building and reading the levels of one
//   day and then of seven days (the seven-day axis places the day's file seven times): levels live in
//   scratch files, so reading longer must not cost memory in proportion.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/engine/Sequence.hpp"
#include "core/storage/SeqBinFile_OctaveSeqConvFunc.hpp"
#include "core/storage/SeqCommon.hpp"
#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::int64_t kRecords = std::int64_t{24} * 3600 * 10;
constexpr std::int64_t kStep = 100;
constexpr std::int32_t kBands = 36;
constexpr std::int32_t kTotals = 3;
constexpr std::uint32_t kRecSize = 4 * (1 + kBands + kTotals);
constexpr std::int64_t kDay = kRecords * kStep;
constexpr std::int64_t kDayFactor = 512;
constexpr std::int64_t kHourFactor = 16;
constexpr std::int64_t kHourRecords = std::int64_t{3600} * 10;
constexpr std::int64_t kHour = std::int64_t{3600} * 1000;
constexpr std::int64_t kHourStart = 12 * kHour + 1;  // the hour from noon

struct Fixture {
    std::filesystem::path path = vm::platform::uniqueTempPath("agregbench", ".bin");
    Fixture() {
        vm::platform::PositionalFile out(path, vm::platform::PositionalFile::Mode::ReadWrite);
        std::vector<std::uint32_t> block;
        constexpr std::int64_t perBlock = 8192;
        constexpr std::uint32_t words = kRecSize / 4;
        for (std::int64_t first = 0; first < kRecords; first += perBlock) {
            const std::int64_t n = std::min(perBlock, kRecords - first);
            block.assign(static_cast<std::size_t>(n * words), 0);
            for (std::int64_t k = 0; k < n; ++k) {
                const std::int64_t i = first + k;
                std::uint32_t* rec = &block[static_cast<std::size_t>(k * words)];
                rec[0] = i % 101 == 0 ? 1u : 0u;
                for (std::uint32_t b = 1; b < words; ++b)
                    rec[b] = static_cast<std::uint32_t>(2000 + ((i * 37 + std::int64_t{b} * 113) % 6000));
            }
            out.writeAt(static_cast<std::uint64_t>(first) * kRecSize, block.data(), block.size() * 4);
        }
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// `days` periods of one day each, every one over the same file from offset 0.
SeqCommon dayAxis(int days) {
    SeqCommon axis;
    for (int d = 0; d < days; ++d)
        axis.addPeriod(SeqPeriod(DateTimeSpan(1 + d * kDay), DateTimeSpan(kStep), d * kRecords, kRecords, 0,
                                 DateTimeSpan()));
    return axis;
}

using OctaveSequence = Sequence<OctaveResults, OctaveSeqInfo>;

std::unique_ptr<OctaveSequence> open(const SeqCommon& axis) {
    OctaveSeqInfo info;
    info.resultType = ComplexResultType(6);  // Leq: the bands are energy averages
    info.octFreqInfo.nofOctaves = kBands;
    info.octFreqInfo.nofTotals = kTotals;
    auto* access = new SequenceDataAccess(0);
    if (!access->open(fixture().path.wstring(), kRecSize)) {
        delete access;
        throw std::runtime_error("cannot open the record file");
    }
    return std::make_unique<OctaveSequence>(access, axis, info,
                                            std::make_shared<SeqBinFile_OctaveSeqConvFunc>(0));
}

// Sums what a read hands out.
struct Sum : SeqResultFunc<OctaveResults>, SeqResultFuncEx<OctaveResults> {
    bool operator()(const OctaveResults& r, const DateTimeSpan&, unsigned char s) override {
        for (const Db100& v : r.octaves)
            sum += v.db100;
        sum += s;
        ++records;
        return true;
    }
    bool operator()(const OctaveResults& r, const DateTimeSpan& t, unsigned char s, int) override {
        return (*this)(r, t, s);
    }
    std::int64_t sum = 0;
    std::int64_t records = 0;
};

bool waitForLevel(OctaveSequence& seq, const DateTimeSpan& first, const DateTimeSpan& last,
                  std::int64_t factor) {
    SeqCommon& axis = *seq.getSeqCommon();
    for (int i = 0; i < 600000; ++i) {
        if (seq.hasAgregData(first, last, axis, factor))
            return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// The finest level from the records, then each coarser one from the one below.
bool buildLevels(OctaveSequence& seq) {
    SeqCommon& axis = *seq.getSeqCommon();
    const DateTimeSpan end = axis.getLastRecordTime();
    for (std::int64_t factor = kHourFactor; factor <= kDayFactor; factor *= 2) {
        if (!seq.prefetchAgregBuffer(axis, factor) || !waitForLevel(seq, DateTimeSpan(1), end, factor))
            return false;
    }
    return true;
}

std::int64_t readBlocks(OctaveSequence& seq, std::int64_t first, std::int64_t last, std::int64_t factor) {
    SeqCommon& axis = *seq.getSeqCommon();
    Sum sink;
    seq.readSpan(DateTimeSpan(first), DateTimeSpan(last), axis, axis,
                 static_cast<SeqResultFuncEx<OctaveResults>&>(sink), factor, nullptr);
    benchmark::DoNotOptimize(sink.sum);
    return sink.records;
}

void BuildLevelsOctaveLoggerDay(benchmark::State& state) {
    const SeqCommon axis = dayAxis(1);
    for (auto _ : state) {
        auto seq = open(axis);
        if (!buildLevels(*seq))
            state.SkipWithError("the levels were not built");
        state.PauseTiming();
        seq.reset();  // removing the level files is not part of the build
        state.ResumeTiming();
    }
}
BENCHMARK(BuildLevelsOctaveLoggerDay)->Unit(benchmark::kMillisecond)->UseRealTime();

void BuildLevelsOctaveLoggerDay_floor(benchmark::State& state) {
    auto seq = open(dayAxis(1));
    seq->releaseAgregBuffer();
    for (auto _ : state) {
        if (readBlocks(*seq, 1, kDay, kHourFactor) != kRecords / kHourFactor)
            state.SkipWithError("wrong number of blocks");
    }
}
BENCHMARK(BuildLevelsOctaveLoggerDay_floor)->Unit(benchmark::kMillisecond)->UseRealTime();

// A read of [first, last] by factor from filled levels (`levels`), or aggregated from the records.
void readAt(benchmark::State& state, bool levels, std::int64_t first, std::int64_t last, std::int64_t factor,
            std::int64_t blocks) {
    auto seq = open(dayAxis(1));
    if (levels) {
        if (!buildLevels(*seq))
            state.SkipWithError("the levels were not built");
    } else {
        seq->releaseAgregBuffer();
    }
    for (auto _ : state) {
        if (readBlocks(*seq, first, last, factor) != blocks)
            state.SkipWithError("wrong number of blocks");
    }
}

void ReadDayAt2000Blocks(benchmark::State& state) {
    readAt(state, true, 1, kDay, kDayFactor, (kRecords + kDayFactor - 1) / kDayFactor);
}
void ReadDayAt2000Blocks_floor(benchmark::State& state) {
    readAt(state, false, 1, kDay, kDayFactor, (kRecords + kDayFactor - 1) / kDayFactor);
}
void ReadHourAt2000Blocks(benchmark::State& state) {
    readAt(state, true, kHourStart, kHourStart + kHour - 1, kHourFactor, kHourRecords / kHourFactor);
}
void ReadHourAt2000Blocks_floor(benchmark::State& state) {
    readAt(state, false, kHourStart, kHourStart + kHour - 1, kHourFactor, kHourRecords / kHourFactor);
}
BENCHMARK(ReadDayAt2000Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDayAt2000Blocks_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadHourAt2000Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadHourAt2000Blocks_floor)->Unit(benchmark::kMillisecond);

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Builds the levels over the axis and reads the whole of it and its hour from noon.
bool buildAndRead(const SeqCommon& axis, int days) {
    auto seq = open(axis);
    if (!buildLevels(*seq))
        return false;
    const std::int64_t blocks = readBlocks(*seq, 1, days * kDay, kDayFactor);
    return blocks >= days * kRecords / kDayFactor &&
           readBlocks(*seq, kHourStart, kHourStart + kHour - 1, kHourFactor) == kHourRecords / kHourFactor;
}

void OctaveLoggerLevelsPeakMemory(benchmark::State& state) {
    fixture();
    double oneDay = 0.0;
    double sevenDays = 0.0;
    for (auto _ : state) {
        if (!buildAndRead(dayAxis(1), 1))
            state.SkipWithError("one day: levels not built or blocks missing");
        oneDay = peakResidentMiB();
        if (!buildAndRead(dayAxis(7), 7))
            state.SkipWithError("seven days: levels not built or blocks missing");
        sevenDays = peakResidentMiB();
    }
    state.counters["peak_1d_MiB"] = oneDay;
    state.counters["peak_7d_MiB"] = sevenDays;
    state.counters["more_MiB"] = sevenDays - oneDay;
}
BENCHMARK(OctaveLoggerLevelsPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
