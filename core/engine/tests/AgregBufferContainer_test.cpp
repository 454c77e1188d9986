// The time-aggregation engine's levels: coarse reads, re-stepped reads and totals of histogram
// sequences against reference walks of the record file, the level builds beside readers, their files,
// and the level sequences themselves.
#include "core/engine/AgregLevelContainer.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/GetResultSeqFunc.hpp"
#include "core/engine/tests/AgregLevelFixture.hpp"

namespace {

using namespace agreg_fixture;

// Runs whose starts lie on every grid these tests use (800, 1600 and 4000 ms), so that blocks of n
// records and cells of n record steps coincide; the last cell is left partial.
std::vector<RecordRun> gridRuns() {
    return {{2000, 100, 8000, false}, {1600, 100, 64000, true}, {1500, 100, 0, false}};
}

struct Block {
    std::int64_t tick = 0;
    std::vector<double> values;
    bool operator==(const Block&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Block& b) {
    os << "block at " << b.tick << ":";
    for (double v : b.values)
        os << " " << v;
    return os;
}

template <class R>
std::vector<Block> blocksOf(const Reading<R>& r) {
    std::vector<Block> out;
    for (const auto& e : r.events) {
        if (e.step < 0 && e.kind == fill_kind::record)
            out.push_back({e.tick, e.values});
    }
    return out;
}

// The reference walk: the class counts of the records whose tick falls in each cell of `step` over
// [a, b] widened to whole cells, summed; a block is stamped with its cell's end, or with the last
// record's tick where the records end inside the cell.
template <class R, class I>
std::vector<Block> referenceBlocks(const RecordFile<R, I>& file, std::int64_t a, std::int64_t b,
                                   std::int64_t step) {
    DateTimeSpan from(a);
    DateTimeSpan to(b);
    seq_agreg_ex::alignToSteps(DateTimeSpan(step), from, to);
    const std::int64_t lastTick = file.axis.getLastRecordTime().span;
    std::vector<Block> out;
    std::int64_t cell = -1;
    std::vector<std::uint32_t> words(file.kind.words);
    for (std::int64_t i = 0; i < file.axis.getRecsCount(); ++i) {
        const std::int64_t t = file.axis.getRecordEndTime(i).span;
        if (t < from.span || t > to.span)
            continue;
        file.kind.fill(i, words.data());
        const std::int64_t k = (t - 1) / step;
        if (k != cell) {
            out.push_back({std::min((k + 1) * step, lastTick), std::vector<double>(words.size(), 0.0)});
            cell = k;
        }
        for (std::size_t c = 0; c < words.size(); ++c)
            out.back().values[c] += words[c];
    }
    return out;
}

template <class R, class I>
Reading<R> readAt(Sequence<R, I>& seq, std::int64_t first, std::int64_t last, std::int64_t n,
                  const SeqCommon& axis) {
    Reading<R> r;
    SeqCommon& a = const_cast<SeqCommon&>(axis);
    seq.readSpan(DateTimeSpan(first), DateTimeSpan(last), a, a, r, n, nullptr);
    return r;
}

template <class R, class I>
bool waitForEngineLevel(Sequence<R, I>& seq, const SeqCommon& axis, std::int64_t n) {
    for (int i = 0; i < 20000; ++i) {
        if (seq.hasAgregData(DateTimeSpan(1), axis.getLastRecordTime(), axis, n))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TimeRange rangesOf(std::initializer_list<std::int64_t> bounds) {
    TimeRange r;
    for (std::int64_t b : bounds)
        r.push_back(DateTimeSpan(b));
    return r;
}

using Ranges = std::vector<std::pair<std::int64_t, std::int64_t>>;
Ranges rangesOf(const SeqCommon& axis) {
    const std::int64_t end = axis.getLastRecordTime().span;
    return {{1, end}, {1234, 210000}, {250001, end - 777}, {199950, 199950}};
}

// Reads the ranges aggregated by n from the records (asking for the level), then, once the level is
// built and the record file emptied, from the level: both equal `check`'s reference, and each other.
template <class R, class I>
void expectLevelReads(const RecordFile<R, I>& file, std::int64_t n, bool againstReference,
                      const std::string& what) {
    file.write();
    auto seq = file.open();
    const SeqCommon& axis = file.axis;
    const std::int64_t step = axis.getMinStep().span * n;
    std::vector<Reading<R>> fromRecords;
    for (const auto& [a, b] : rangesOf(axis)) {
        fromRecords.push_back(readAt(*seq, a, b, n, axis));
        ASSERT_GT(fromRecords.back().blocks, 0u) << what;
        if (againstReference) {
            EXPECT_EQ(blocksOf(fromRecords.back()), referenceBlocks(file, a, b, step))
                << what << " " << a << ".." << b;
        }
    }
    ASSERT_TRUE(waitForEngineLevel(*seq, axis, n)) << what;
    std::filesystem::resize_file(file.path, 0);
    std::size_t i = 0;
    for (const auto& [a, b] : rangesOf(axis))
        expectSameReading(readAt(*seq, a, b, n, axis), fromRecords[i++], 0.0,
                          what + " from the level, " + std::to_string(a) + ".." + std::to_string(b));
}

TEST(AgregBufferContainer, HistogramCoarseReadsFromLevelsEqualTheRecordWalk) {
    {
        RecordFile file(histogramKind(), gridRuns());
        for (std::int64_t n : {8, 16, 40})
            expectLevelReads(file, n, true, "histogram n=" + std::to_string(n));
    }
    {
        RecordFile file(octaveHistogramKind(), gridRuns());
        expectLevelReads(file, 16, true, "octave histogram");
    }
    {
        // Steps of 100 ms and 1 s with a pause and a cut: the level against the read from the records.
        RecordFile file(histogramKind(), mixedDay());
        expectLevelReads(file, 80, false, "histogram, mixed steps");
    }
}

TEST(AgregBufferContainer, ReadersGoOnWhileALevelIsBuilt) {
    RecordFile file(histogramKind(), {{60000, 100, 32000, false}, {60000, 100, 0, false}});
    auto seq = file.open();
    const SeqCommon& axis = file.axis;
    const std::int64_t n = 32;
    const std::int64_t end = axis.getLastRecordTime().span;
    const Ranges ranges = {{1, end}, {4000001, 9000000}, {5999001, 6200000}};
    std::vector<std::vector<Block>> wants;
    for (const auto& [a, b] : ranges)
        wants.push_back(referenceBlocks(file, a, b, 100 * n));
    ASSERT_TRUE(seq->prefetchAgregBuffer(axis, n));
    std::atomic<int> mismatches{0};
    std::vector<std::thread> readers;
    readers.reserve(3);
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&, t] {
            for (int k = 0; k < 4; ++k) {
                const std::size_t r = static_cast<std::size_t>(t + k) % ranges.size();
                if (blocksOf(readAt(*seq, ranges[r].first, ranges[r].second, n, axis)) != wants[r])
                    ++mismatches;
            }
        });
    }
    for (auto& r : readers)
        r.join();
    EXPECT_EQ(mismatches.load(), 0);
    ASSERT_TRUE(waitForEngineLevel(*seq, axis, n));
    for (std::size_t r = 0; r < ranges.size(); ++r)
        EXPECT_EQ(blocksOf(readAt(*seq, ranges[r].first, ranges[r].second, n, axis)), wants[r]);
}

int levelFiles() {
    int count = 0;
    for (const auto& e : std::filesystem::directory_iterator(vm::platform::privateTempDir()))
        count += e.path().filename().string().rfind("seq", 0) == 0 ? 1 : 0;
    return count;
}

TEST(AgregBufferContainer, LevelFilesGoWithTheirSequence) {
    const int before = levelFiles();
    RecordFile big(histogramKind(), {{400000, 100, 0, false}});
    {
        // Destroyed while building: the build stops and leaves no file.
        auto seq = big.open();
        ASSERT_TRUE(seq->prefetchAgregBuffer(big.axis, 64));
    }
    EXPECT_EQ(levelFiles(), before);
    {
        auto seq = big.open();
        ASSERT_TRUE(seq->prefetchAgregBuffer(big.axis, 64));
        seq->stopAgregWorker();
        EXPECT_EQ(levelFiles(), before);
        ASSERT_TRUE(seq->prefetchAgregBuffer(big.axis, 64));
        ASSERT_TRUE(waitForEngineLevel(*seq, big.axis, 64));
        EXPECT_EQ(levelFiles(), before + 1);
        seq->clearAgregBuffer();
        EXPECT_EQ(levelFiles(), before);
        ASSERT_TRUE(seq->prefetchAgregBuffer(big.axis, 128));
        ASSERT_TRUE(waitForEngineLevel(*seq, big.axis, 128));
        EXPECT_EQ(levelFiles(), before + 1);
    }
    EXPECT_EQ(levelFiles(), before);
    // A level file being written when an exception ends its build.
    HistogramSeqInfo info = histogramKind().info;
    try {
        seq_agreg_ex::AgregOutWriteSeqFunc<HistogramResults, HistogramSeqInfo> writer(info);
        seq_agreg_ex::AgregFunc<HistogramResults, HistogramSeqInfo> f(DateTimeSpan(1000), info, &writer,
                                                                      nullptr, DateTimeSpan(1));
        f.onStep(DateTimeSpan(1000));
        HistogramResults h;
        h.histogram.assign(4, 1);
        f(h, DateTimeSpan(1000), 0);
        EXPECT_EQ(levelFiles(), before + 1);
        throw std::runtime_error("disk full");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(levelFiles(), before);
}

// A small histogram file whose counts are easy to add up by hand: record i has [i, 1, 0, 10 i].
RecordFile<HistogramResults, HistogramSeqInfo> tinyHistogram() {
    Kind<HistogramResults, HistogramSeqInfo> k = histogramKind();
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        w[0] = static_cast<std::uint32_t>(i);
        w[1] = 1;
        w[2] = 0;
        w[3] = static_cast<std::uint32_t>(10 * i);
    };
    // Records 0..5 end at 100..600; a pause of 1400 ms; records 6..9 end at 2100..2400.
    return RecordFile(k, {{6, 100, 1400, false}, {4, 100, 0, false}});
}

TEST(AgregBufferContainer, HistogramTotals) {
    auto file = tinyHistogram();
    auto seq = file.open();
    SeqCommon& axis = file.axis;
    struct Case {
        std::vector<std::int64_t> ranges;
        bool found;
        std::vector<std::int64_t> counts;
        std::int64_t lastTick;
    };
    const std::vector<Case> cases = {
        {{1, 2400}, true, {45, 10, 0, 450}, 2400},
        {{101, 300}, true, {3, 2, 0, 30}, 300},                // records 1 and 2
        {{101, 300, 201, 500}, true, {10, 4, 0, 100}, 500},    // overlapping: records 1 to 4 once
        {{550, 2150}, true, {18, 3, 0, 180}, 2200},            // over the pause: records 5, 6 and 7
        {{700, 1900}, false, {}, 0},                           // inside the pause: no value
        {{700, 1900, 2301, 2400}, true, {9, 1, 0, 90}, 2400},  // a pause and the last record
        {{}, false, {}, 0},
    };
    for (const Case& c : cases) {
        HistogramResults total;
        DateTimeSpan tick;
        bool status = true;
        const bool found = seq->getTotalOfRanges(std::vector<DateTimeSpan>(c.ranges.begin(), c.ranges.end()),
                                                 axis, total, &tick, &status, nullptr, nullptr);
        ASSERT_EQ(found, c.found) << c.ranges.size() << " ranges from "
                                  << (c.ranges.empty() ? 0 : c.ranges[0]);
        if (!found)
            continue;
        EXPECT_EQ(total.histogram, c.counts) << c.ranges[0];
        EXPECT_EQ(tick, DateTimeSpan(c.lastTick)) << c.ranges[0];
        EXPECT_FALSE(status);
    }

    // The whole sequence, from the records and then from the coarsest level with the file emptied.
    HistogramResults total;
    DateTimeSpan tick;
    ASSERT_TRUE(seq->getTotal(total, &tick, nullptr, nullptr, nullptr));
    EXPECT_EQ(total.histogram, (std::vector<std::int64_t>{45, 10, 0, 450}));
    EXPECT_EQ(tick, DateTimeSpan(2400));
    ASSERT_TRUE(seq->prefetchAgregBuffer(axis, 8));
    ASSERT_TRUE(waitForEngineLevel(*seq, axis, 8));
    std::filesystem::resize_file(file.path, 0);
    HistogramResults fromLevel;
    ASSERT_TRUE(seq->getTotal(fromLevel, &tick, nullptr, nullptr, nullptr));
    EXPECT_EQ(fromLevel.histogram, total.histogram);
    EXPECT_EQ(tick, DateTimeSpan(2400));

    // A value edit changes the records' generation: the level is dropped.
    seq->addValueEdit(ValueEdit(rangesOf({1, 2400}), ValueEdit::Offset, 3.0));
    EXPECT_FALSE(seq->hasAgregData(DateTimeSpan(1), DateTimeSpan(2400), axis, 8));
}

TEST(AgregBufferContainer, ReSteppedRangesMarkEmptyCells) {
    auto file = tinyHistogram();
    auto seq = file.open();
    SeqCommon& axis = file.axis;
    Reading<HistogramResults> r;
    // Cells of 200 ms: [1, 400] and [2001, 2400] hold records; [801, 1600] lies in the pause.
    const TimeRange ranges = rangesOf({1, 400, 801, 1600, 2001, 2400});
    seq->readRanges(ranges, axis, axis, r, 2, nullptr);
    std::vector<std::pair<std::int64_t, int>> placed;
    std::vector<std::vector<double>> values;
    for (const auto& e : r.events) {
        if (e.step < 0) {
            placed.emplace_back(e.tick, e.kind);
            values.push_back(e.values);
        }
    }
    const std::vector<std::pair<std::int64_t, int>> want = {{200, 0},  {400, 0},  {1000, 2}, {1200, 2},
                                                            {1400, 2}, {1600, 2}, {2200, 0}, {2400, 0}};
    EXPECT_EQ(placed, want);
    ASSERT_EQ(values.size(), want.size());
    EXPECT_EQ(values[0], (std::vector<double>{1, 2, 0, 10}));    // records 0 and 1
    EXPECT_EQ(values[7], (std::vector<double>{17, 2, 0, 170}));  // records 8 and 9
}

// Level containers of the value types whose sequences keep none, built by their owner.
TEST(AgregBufferContainer, ExposureLevelsOfALogger) {
    RecordFile file(levelKind(22), gridRuns());
    auto seq = file.open();
    seq_agreg_ex::AgregBufferContainer<Db100, SeqInfo> container(seq.get());
    ASSERT_TRUE(container.accepts(file.kind.info));
    const DateTimeSpan step(1600);
    const DateTimeSpan end = file.axis.getLastRecordTime();
    Reading<Db100> fromRecords;
    ASSERT_TRUE(
        container.readAggregated(DateTimeSpan(1), end, &fromRecords, step, nullptr, seq->writeGeneration()));
    // Each block: the exposure sum of its 16 levels over 0 dB.
    double energy = 1.0;
    for (std::int64_t i = 0; i < 16; ++i)
        energy += std::pow(10.0, levelAt(i, 0) / 1000.0);
    ASSERT_FALSE(blocksOf(fromRecords).empty());
    EXPECT_NEAR(blocksOf(fromRecords)[0].values[0], std::round(1000.0 * std::log10(energy)) / 100.0, 1e-9);

    // A cancelled caller gets nothing and a refusal.
    const bool stopped = false;
    Reading<Db100> cancelled;
    EXPECT_FALSE(
        container.readAggregated(DateTimeSpan(1), end, &cancelled, step, &stopped, seq->writeGeneration()));
    EXPECT_EQ(cancelled.blocks, 0u);

    for (int i = 0; i < 20000 && !container.hasLevel(step, seq->writeGeneration()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(container.hasLevel(step, seq->writeGeneration()));
    Reading<Db100> fromLevel;
    ASSERT_TRUE(
        container.readAggregated(DateTimeSpan(1), end, &fromLevel, step, nullptr, seq->writeGeneration()));
    expectSameReading(fromLevel, fromRecords, 0.0, "exposure levels from the level");

    // After a value edit the level is stale: the records are aggregated again, edited.
    seq->addValueEdit(ValueEdit(rangesOf({1, end.span}), ValueEdit::Offset, 10.0));
    EXPECT_FALSE(container.hasLevel(step, seq->writeGeneration()));
    Reading<Db100> edited;
    ASSERT_TRUE(container.readAggregated(DateTimeSpan(1), DateTimeSpan(1600), &edited, step, nullptr,
                                         seq->writeGeneration()));
    ASSERT_EQ(blocksOf(edited).size(), 1u);
    EXPECT_NEAR(blocksOf(edited)[0].values[0], blocksOf(fromRecords)[0].values[0] + 10.0, 0.011);

    Db100 total;
    DateTimeSpan time;
    DateTimeSpan totalStep;
    bool overload = false;
    ASSERT_TRUE(container.getTotal(total, time, totalStep, overload, nullptr, seq->writeGeneration()));
    EXPECT_TRUE(overload);  // some records carry the overload flag
}

// Records what a level sequence hands out.
struct LevelReading : SeqResultFunc<AgregResultHistogram>, SeqResultFuncEx<AgregResultHistogram> {
    bool operator()(const AgregResultHistogram& rec, const DateTimeSpan& t, unsigned char,
                    int kind) override {
        ticks.push_back(t.span);
        counts.push_back(rec.counts);
        kinds.push_back(kind);
        return true;
    }
    bool operator()(const AgregResultHistogram& rec, const DateTimeSpan& t, unsigned char s) override {
        return (*this)(rec, t, s, fill_kind::record);
    }
    std::vector<std::int64_t> ticks;
    std::vector<std::vector<std::int64_t>> counts;
    std::vector<int> kinds;
};

TEST(AgregBufferContainer, LevelSequencesReadTheirBlocks) {
    RecordFile file(histogramKind(), {{64, 100, 0, false}});
    auto seq = file.open();
    const int before = levelFiles();
    {
        seq_agreg_ex::AgregBufferContainer<HistogramResults, HistogramSeqInfo> container(seq.get());
        const DateTimeSpan step(800);
        EXPECT_FALSE(
            container.requestLevel(DateTimeSpan(700), seq->writeGeneration()));  // below 8 record steps
        ASSERT_TRUE(container.requestLevel(step, seq->writeGeneration()));
        for (int i = 0; i < 20000 && !container.hasLevel(step, seq->writeGeneration()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        auto level = container.findLevel(step);
        ASSERT_TRUE(level);
        SeqCommon levelAxis = *level->getSeqCommon();
        ASSERT_EQ(levelAxis.getRecsCount(), 8);

        // The first block with its counts, and the walk ends there.
        AgregResultHistogram first;
        DateTimeSpan tick;
        unsigned char status = 1;
        GetResultSeqFunc<AgregResultHistogram> getter(&first, &tick, &status, nullptr);
        SeqDataParamsEx<Sequence<AgregResultHistogram, HistogramSeqInfo>> params(*level);
        level->readRecordRange(0, 8, &getter, level->getSeqCommon(), &params);
        ASSERT_TRUE(getter.found());
        EXPECT_EQ(tick, DateTimeSpan(800));
        EXPECT_EQ(status, 0);
        std::vector<double> want = referenceBlocks(file, 1, 800, 800).front().values;
        EXPECT_EQ(std::vector<double>(first.counts.begin(), first.counts.end()), want);

        // Read by a factor: blocks of two level records, empty, stamped with their last record.
        LevelReading byTwo;
        level->readSpan(DateTimeSpan(1), DateTimeSpan(3200), levelAxis, levelAxis, byTwo, 2, nullptr);
        EXPECT_EQ(byTwo.ticks, (std::vector<std::int64_t>{1600, 3200}));
        for (const auto& c : byTwo.counts)
            EXPECT_TRUE(c.empty());

        // Levels are not stacked on levels.
        EXPECT_FALSE(level->prefetchAgregBuffer(levelAxis, 16));
        EXPECT_FALSE(level->hasAgregData(DateTimeSpan(1), DateTimeSpan(6400), levelAxis, 16));
        std::int64_t coarsest = -7;
        EXPECT_FALSE(level->getCoarsestAgregFactor(coarsest));
        EXPECT_EQ(coarsest, -7);
        level->releaseAgregBuffer();
        LevelReading all;
        level->readRecordRange(0, 8, &all, level->getSeqCommon(), &params);
        EXPECT_EQ(all.ticks.size(), 8u);
        EXPECT_EQ(levelFiles(), before + 1);
    }
    EXPECT_EQ(levelFiles(), before);
}

}  // namespace
