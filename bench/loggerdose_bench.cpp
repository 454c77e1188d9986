// Dose totals of a 24-hour level logger at 100 ms (864,000 records, one level word each) against a
// raw positional scan of the same file that decodes the level word of every record.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench/RawLevelScan.hpp"
#include "core/base/PathText.hpp"
#include "core/engine/Sequence.hpp"
#include "core/results/LoggerDoseTotalResults.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"
#include "core/testing/SyntheticLogger.hpp"
#include "platform/PositionalFile.hpp"

namespace {

constexpr std::int64_t kRecords = 24 * 3600 * 10;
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

void LoggerDoseTotals(benchmark::State& state) {
    auto& f = logger();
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
BENCHMARK(LoggerDoseTotals)->Unit(benchmark::kMillisecond);

void LoggerDoseTotals_floor(benchmark::State& state) {
    auto& f = logger();
    vm::platform::PositionalFile in(f.file);
    const std::size_t rec = f.recSize;
    std::vector<char> buffer(kChunk / rec * rec);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::scanLevelWords(in, buffer, rec));
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(LoggerDoseTotals_floor)->Unit(benchmark::kMillisecond);

}  // namespace
