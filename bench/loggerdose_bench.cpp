// Dose totals of a 24-hour level logger at 100 ms (864,000 records, one level word each) against a
// raw positional scan of the same file that decodes the level word of every record: hourly steady
// levels, and levels that change from record to record as measured noise does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/RawLevelScan.hpp"
#include "core/base/PathText.hpp"
#include "core/engine/Sequence.hpp"
#include "core/results/LoggerDoseTotalResults.hpp"
#include "core/storage/SeqBinFile.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/testing/SyntheticLogger.hpp"
#include "platform/PositionalFile.hpp"
#include "platform/TempFolder.hpp"

namespace {

constexpr std::int64_t kRecords = std::int64_t{24} * 3600 * 10;
constexpr std::size_t kChunk = 256u << 10;

// One hour per segment, the level climbing and falling through the day.
std::vector<vm::testing::LevelSegment> day() {
    std::vector<vm::testing::LevelSegment> segments;
    for (int h = 0; h < 24; ++h) {
        vm::testing::LevelSegment s;
        s.records = kRecords / 24;
        s.step = DateTimeSpan(100);
        s.level = Db100::fromRaw(6000 + (h < 12 ? h : 24 - h) * 250 + h * 7);
        segments.push_back(s);
    }
    return segments;
}

vm::testing::SyntheticRecordFile& logger() {
    static vm::testing::SyntheticRecordFile file = [] {
        const auto segments = day();
        return vm::testing::writeLevelLogger(segments);
    }();
    return file;
}

// The same day with a level that moves by 0.05 or 0.15 dB up or down every record, between 55 and 95 dB.
vm::testing::SyntheticRecordFile& varyingLogger() {
    static vm::testing::SyntheticRecordFile file = [] {
        const auto segments = day();
        vm::testing::SyntheticRecordFile f;
        f.file = vm::platform::uniqueTempPath("dosebench", ".bin");
        f.recSize = 4;
        f.axis = vm::testing::axisOf(segments, f.recSize);
        SeqBinFile out;
        if (!out.open(PathToText(f.file), false))
            throw std::runtime_error("cannot write the record file");
        std::uint32_t seed = 12345;
        std::int32_t level = 7000;
        for (std::int64_t i = 0; i < kRecords; ++i) {
            seed = seed * 1664525u + 1013904223u;
            level =
                std::clamp<std::int32_t>(level + static_cast<std::int32_t>(seed >> 30) * 10 - 15, 5500, 9500);
            if (!out.write(Db100::fromRaw(level), false))
                throw std::runtime_error("cannot write the record file");
        }
        if (!out.close())
            throw std::runtime_error("cannot write the record file");
        return f;
    }();
    return file;
}

void walkTotals(benchmark::State& state, vm::testing::SyntheticRecordFile& f) {
    auto* access = new SequenceDataAccess(0);
    if (!access->open(PathToText(f.file), f.recSize))
        throw std::runtime_error("cannot open the record file");
    SeqInfo info;
    info.seqType = SeqInfo::channelLevel;
    info.resultType = ComplexResultType(LoggerDoseResults::levelSourceType, 0, 0);
    Sequence<Db100, SeqInfo> seq(access, f.axis, info, std::make_shared<SeqBinFile_LoggerSeqConvFunc>(0));
    for (auto _ : state) {
        LoggerDoseTotalResults totals;
        if (!totals.calcTotals(seq, nullptr) || totals.getMeasuredDuration() != DateTimeSpan(kRecords * 100))
            state.SkipWithError("totals not computed over the whole day");
        Db100 leq;
        totals.getTotal(LoggerDoseTotalResults::totalLeq, leq);
        benchmark::DoNotOptimize(leq);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void scanWords(benchmark::State& state, vm::testing::SyntheticRecordFile& f) {
    vm::platform::PositionalFile in(f.file);
    const std::size_t rec = f.recSize;
    std::vector<char> buffer(kChunk / rec * rec);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::scanLevelWords(in, buffer, rec));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void LoggerDoseTotals(benchmark::State& state) {
    walkTotals(state, logger());
}
BENCHMARK(LoggerDoseTotals)->Unit(benchmark::kMillisecond);

void LoggerDoseTotals_floor(benchmark::State& state) {
    scanWords(state, logger());
}
BENCHMARK(LoggerDoseTotals_floor)->Unit(benchmark::kMillisecond);

void LoggerDoseTotalsVarying(benchmark::State& state) {
    walkTotals(state, varyingLogger());
}
BENCHMARK(LoggerDoseTotalsVarying)->Unit(benchmark::kMillisecond);

void LoggerDoseTotalsVarying_floor(benchmark::State& state) {
    scanWords(state, varyingLogger());
}
BENCHMARK(LoggerDoseTotalsVarying_floor)->Unit(benchmark::kMillisecond);

}  // namespace
