// The time-aggregation engine fed by hand: how records and gaps fill blocks of a time grid, the block
// functions of the five value types with their raw records, the grid sampler and the range helpers.
#include "core/engine/AgregFunc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/types/HistogramSeqInfo.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SoundClassSeqInfo.hpp"

namespace {

using namespace seq_agreg_ex;

// What an AgregFunc hands on: blocks (end, duration, the block's geometric mean) and gaps.
struct Handed {
    bool gap = false;
    std::int64_t end = 0;
    std::int64_t duration = 0;
    double value = 0.0;
    bool operator==(const Handed&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Handed& h) {
    return os << (h.gap ? "gap" : "block") << " end " << h.end << " duration " << h.duration << " value "
              << h.value;
}

class BlockLog : public AgregOutFuncBase<double, SeqInfo> {
public:
    bool outBlock(BlockFunc<double, SeqInfo>& block, const DateTimeSpan& end,
                  const DateTimeSpan& duration) override {
        AgregResultType<double> acc = block.accumulator();
        handed.push_back({false, end.span, duration.span, std::round(acc.result() * 1000.0) / 1000.0});
        return true;
    }
    void outGap(const DateTimeSpan& duration, const DateTimeSpan& end, unsigned char) override {
        handed.push_back({true, end.span, duration.span, 0.0});
    }
    std::vector<Handed> handed;
};

SeqInfo doubleInfo() {
    SeqInfo info;
    info.resultType = ComplexResultType(283);
    return info;
}

// Records of one step ending at the given ticks, each of the value 10.
void feed(AgregFunc<double, SeqInfo>& f, std::int64_t step, std::initializer_list<std::int64_t> ticks) {
    f.onStep(DateTimeSpan(step));
    for (std::int64_t t : ticks)
        f(10.0, DateTimeSpan(t), 0);
}

TEST(AgregFunc, RecordsAndGapsFillTheCellsOfTheGrid) {
    const SeqInfo info = doubleInfo();
    {
        // The first record starts at 2751: 750 ms of its cell count as elapsed.
        BlockLog log;
        AgregFunc<double, SeqInfo> f(DateTimeSpan(1000), info, &log, nullptr, DateTimeSpan(1));
        feed(f, 250, {3000, 3250, 3500, 3750, 4000, 4250});
        f.finish(DateTimeSpan());
        EXPECT_EQ(log.handed, (std::vector<Handed>{
                                  {false, 3000, 250, 10}, {false, 4000, 1000, 10}, {false, 4250, 250, 10}}));
    }
    {
        // Records longer than the step: each completes a block of its own, the overhang is carried.
        BlockLog log;
        AgregFunc<double, SeqInfo> f(DateTimeSpan(1000), info, &log, nullptr, DateTimeSpan(1));
        feed(f, 1500, {1500, 3000, 4500});
        EXPECT_EQ(
            log.handed,
            (std::vector<Handed>{{false, 1500, 1500, 10}, {false, 3000, 1500, 10}, {false, 4500, 1500, 10}}));
    }
    {
        // A gap of 3500 ms after 400 ms: the block closes 600 ms into it, two empty cells follow as one
        // gap and 900 ms count in the next block. A gap inside a block hands nothing on.
        BlockLog log;
        AgregFunc<double, SeqInfo> f(DateTimeSpan(1000), info, &log, nullptr, DateTimeSpan(1));
        feed(f, 100, {100, 200, 300, 400});
        f.onBreak(DateTimeSpan(3500), DateTimeSpan(3900), 0);
        feed(f, 100, {4000, 4100});
        f.onBreak(DateTimeSpan(300), DateTimeSpan(4400), 0);
        EXPECT_EQ(log.handed, (std::vector<Handed>{
                                  {false, 1000, 1000, 10}, {true, 3000, 2000, 0}, {false, 4000, 100, 10}}));
        feed(f, 100, {4500});
        f.finish(DateTimeSpan(6000));
        EXPECT_EQ(log.handed.size(), 6u);
        EXPECT_EQ(log.handed[3], (Handed{false, 4500, 500, 10}));  // 200 ms of records, 300 ms gap
        EXPECT_EQ(log.handed[4], (Handed{true, 5000, 500, 0}));    // the rest of the cell
        EXPECT_EQ(log.handed[5], (Handed{true, 6000, 1000, 0}));
    }
}

TEST(AgregFunc, TheLastPartialBlockEndsWithItsLastRecord) {
    const SeqInfo info = doubleInfo();
    {
        // A total: one block over everything, ending with the last record.
        BlockLog log;
        AgregFunc<double, SeqInfo> f(wholeStep, info, &log, nullptr, DateTimeSpan(1));
        f.onStep(DateTimeSpan(100));
        f(10.0, DateTimeSpan(5100), 0);
        f(100000.0, DateTimeSpan(5200), 0);
        f.onBreak(DateTimeSpan(500), DateTimeSpan(5700), 0);
        f(1000.0, DateTimeSpan(5800), 0);
        f.finish(DateTimeSpan());
        EXPECT_EQ(log.handed, (std::vector<Handed>{{false, 5800, 800, 1000}}));
    }
    {
        // After a gap that reaches 100 ms into a cell, the block of that cell ends at its record's end.
        BlockLog log;
        AgregFunc<double, SeqInfo> f(DateTimeSpan(1000), info, &log, nullptr, DateTimeSpan(1));
        feed(f, 100, {100, 200, 300, 400});
        f.onBreak(DateTimeSpan(1700), DateTimeSpan(2100), 0);
        feed(f, 100, {2200});
        f.finish(DateTimeSpan());
        EXPECT_EQ(log.handed, (std::vector<Handed>{
                                  {false, 1000, 1000, 10}, {true, 2000, 1000, 0}, {false, 2200, 100, 10}}));
    }
    {
        // Records before the start are dropped; the grid is anchored at the start.
        BlockLog log;
        AgregFunc<double, SeqInfo> f(DateTimeSpan(1000), info, &log, nullptr, DateTimeSpan(2001));
        feed(f, 500, {1500, 2000, 2500, 3000, 3500});
        f.finish(DateTimeSpan(4000));
        EXPECT_EQ(log.handed, (std::vector<Handed>{
                                  {false, 3000, 1000, 10}, {false, 3500, 500, 10}, {true, 4000, 500, 0}}));
    }
}

TEST(AgregFunc, ACancelledCallerStopsTheWalk) {
    BlockLog log;
    bool running = true;
    AgregFunc<double, SeqInfo> f(DateTimeSpan(1000), doubleInfo(), &log, &running, DateTimeSpan(1));
    f.onStep(DateTimeSpan(500));
    EXPECT_TRUE(f(1.0, DateTimeSpan(500), 0));
    running = false;
    EXPECT_FALSE(f(1.0, DateTimeSpan(1000), 0));
}

template <class T, class S>
AgregResultType<T> blockOf(const S& info, const std::vector<AgregResultType<T>>& records) {
    BlockFunc<T, S> f(info);
    for (const auto& r : records)
        f.add(r, r.overload);
    return f.accumulator();
}

TEST(AgregBlockFunc, ScalarBlocksMergeByTheirKind) {
    // Geometric mean of numbers.
    AgregResultType<double> mean = blockOf<double>(
        doubleInfo(), {{10.0, DateTimeSpan(100), false}, {100000.0, DateTimeSpan(100), true}});
    EXPECT_DOUBLE_EQ(mean.logMean, 3.0);
    EXPECT_NEAR(mean.result(), 1000.0, 1e-9);
    EXPECT_TRUE(mean.overload);
    EXPECT_EQ(mean.duration, DateTimeSpan(200));

    // Exposure levels sum energies, vibration dose values fourth powers; the sum starts from 0 dB.
    SeqInfo sel;
    sel.resultType = ComplexResultType(22, 5);
    SeqInfo vdv;
    vdv.resultType = ComplexResultType(43, 0);
    const AgregResultType<Db100> l90(Db100(90.0), DateTimeSpan(1000), false);
    const AgregResultType<Db100> l110(Db100(110.0), DateTimeSpan(1000), false);
    const AgregResultType<Db100> l0(Db100(0.0), DateTimeSpan(1000), false);
    AgregResultType<Db100> e = blockOf<Db100>(sel, {l90, l90});
    EXPECT_NEAR(e.level, 10.0 * std::log10(1.0 + 2e9), 1e-9);
    EXPECT_EQ(e.result(), Db100(93.01));
    EXPECT_NEAR(blockOf<Db100>(vdv, {l110, l110}).level, 111.5051, 1e-4);
    EXPECT_NEAR(blockOf<Db100>(sel, {l0}).level, 3.0103, 1e-4);

    struct Kind {
        int simple;
        int complex;
        bool aggregated;
        bool sel;
    };
    for (const Kind& k : {Kind{22, 7, true, true}, Kind{7, 0, true, true}, Kind{43, 0, true, false},
                          Kind{47, 0, true, false}, Kind{43, 1, false, false}, Kind{44, 0, false, false}}) {
        const ComplexResultType type(k.simple, k.complex);
        EXPECT_EQ(hasLoggerAggregation(type), k.aggregated) << k.simple << "/" << k.complex;
        EXPECT_EQ(isLoggerSelType(type), k.sel) << k.simple << "/" << k.complex;
    }
    EXPECT_TRUE(hasDoubleAggregation(ComplexResultType(289)));
    EXPECT_FALSE(hasDoubleAggregation(ComplexResultType(288)));
}

TEST(AgregBlockFunc, HistogramAndSoundClassBlocks) {
    HistogramSeqInfo hinfo;
    hinfo.histInfo.nofClasses = 3;
    const auto hist = [](std::vector<std::int64_t> counts) {
        HistogramResults h;
        h.histInfo.nofClasses = static_cast<std::int32_t>(counts.size());
        h.histogram = std::move(counts);
        return AgregResultType<HistogramResults>(h, DateTimeSpan(100), false);
    };
    BlockFunc<HistogramResults, HistogramSeqInfo> hf(hinfo);
    EXPECT_TRUE(hf.add(hist({1, 2, 3}), false));
    EXPECT_TRUE(hf.add(hist({4, 5, 6}), true));
    EXPECT_FALSE(hf.add(hist({1, 1, 1, 1}), false));
    EXPECT_EQ(hf.accumulator().counts, (std::vector<std::int64_t>{5, 7, 9}));
    AgregResultType<HistogramResults> acc = hf.accumulator();
    EXPECT_EQ(acc.result().histogram, (std::vector<std::int64_t>{5, 7, 9}));
    EXPECT_TRUE(acc.overload);
    hf.clear();
    EXPECT_EQ(hf.accumulator().counts, (std::vector<std::int64_t>{0, 0, 0}));

    // The highest score wins; a tie keeps the earlier record.
    const auto sc = [](std::int32_t index, float score) {
        ai_utils::sound_class_info ci;
        ci.class_index = index;
        ci.score = score;
        return AgregResultType<SoundClassResults>(SoundClassResults(ci, 0), DateTimeSpan(100), false);
    };
    BlockFunc<SoundClassResults, SoundClassSeqInfo> sf{SoundClassSeqInfo()};
    for (const auto& r : {sc(1, 0.4f), sc(2, 0.9f), sc(3, 0.9f)})
        sf.add(r, false);
    EXPECT_EQ(sf.accumulator().best.classInfo.class_index, 2);
    sf.clear();
    for (const auto& r : {sc(4, 0.2f), sc(5, 0.2f)})
        sf.add(r, false);
    EXPECT_EQ(sf.accumulator().best.classInfo.class_index, 4);
}

// Raw records of a level file, built byte by byte from the layout.
std::vector<std::uint8_t> bytes(std::uint32_t overload, std::int64_t duration, double value) {
    std::vector<std::uint8_t> b(20);
    std::memcpy(b.data(), &overload, 4);
    std::memcpy(b.data() + 4, &duration, 8);
    std::memcpy(b.data() + 12, &value, 8);
    return b;
}

TEST(AgregBlockFunc, RawRecordsOfLevelFiles) {
    SeqInfo sel;
    sel.resultType = ComplexResultType(22);
    BlockFunc<Db100, SeqInfo> f(sel);
    EXPECT_EQ(f.readEnd(sel), 20);
    for (const std::uint32_t word : {2u, 3u}) {
        const std::vector<std::uint8_t> raw = bytes(word, 1600, 71.25);
        AgregResultType<Db100> out;
        bool overload = true;
        f.convert(reinterpret_cast<const char*>(raw.data()), sel, out, overload, DateTimeSpan(),
                  DateTimeSpan());
        EXPECT_EQ(overload, word == 3u);  // only bit 0 counts
        EXPECT_EQ(out.duration, DateTimeSpan(1600));
        EXPECT_DOUBLE_EQ(out.level, 71.25);
    }
    f.add(AgregResultType<Db100>(Db100(60.0), DateTimeSpan(800), true), true);
    std::vector<std::uint8_t> written;
    f.writeRecord(written, sel);
    EXPECT_EQ(written, bytes(1, 800, f.accumulator().level));

    // Histograms: the overload word, then one 64-bit count per class; octave histograms band by band.
    HistogramSeqInfo hinfo;
    hinfo.histInfo.nofClasses = 2;
    BlockFunc<HistogramResults, HistogramSeqInfo> hf(hinfo);
    std::vector<std::uint8_t> hraw(20, 0);
    const std::int64_t counts[2] = {7, 1LL << 40};
    std::memcpy(hraw.data() + 4, counts, 16);
    AgregResultType<HistogramResults> hout = AgregResultType<HistogramResults>::emptyFor(hinfo);
    bool overload = true;
    hf.convert(reinterpret_cast<const char*>(hraw.data()), hinfo, hout, overload, DateTimeSpan(),
               DateTimeSpan());
    EXPECT_FALSE(overload);
    EXPECT_EQ(hout.counts, (std::vector<std::int64_t>{7, 1LL << 40}));
    hf.add(hout, false);
    std::vector<std::uint8_t> hwritten;
    hf.writeRecord(hwritten, hinfo);
    EXPECT_EQ(hwritten, hraw);

    OctaveStatSeqInfo oinfo;
    oinfo.octHistInfo.nofHistograms = 2;
    oinfo.octHistInfo.nofClasses = 2;
    EXPECT_EQ((BlockFunc<OctaveHistogramResults, OctaveStatSeqInfo>::recordSize(oinfo)), 36);
    BlockFunc<OctaveHistogramResults, OctaveStatSeqInfo> of(oinfo);
    std::vector<std::uint8_t> oraw(36, 0);
    oraw[0] = 1;
    for (int i = 0; i < 4; ++i)
        oraw[4 + 8 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(10 + i);
    AgregResultType<OctaveHistogramResults> oout = AgregResultType<OctaveHistogramResults>::emptyFor(oinfo);
    of.convert(reinterpret_cast<const char*>(oraw.data()), oinfo, oout, overload, DateTimeSpan(),
               DateTimeSpan());
    EXPECT_TRUE(overload);
    EXPECT_EQ(oout.counts, (std::vector<std::vector<std::int64_t>>{{10, 11}, {12, 13}}));
    const OctaveHistogramResults& plain = oout.result();
    ASSERT_EQ(plain.octHistogram.size(), 2u);
    EXPECT_EQ(plain.octHistogram[1].histogram, (std::vector<std::int64_t>{12, 13}));

    // Sound classes: class index, confidence and score of the best record.
    SoundClassSeqInfo sinfo;
    BlockFunc<SoundClassResults, SoundClassSeqInfo> sf(sinfo);
    std::vector<std::uint8_t> sraw(16, 0);
    const std::int32_t index = 9;
    const std::int32_t confidence = 3;
    const float score = 0.75f;
    std::memcpy(sraw.data() + 4, &index, 4);
    std::memcpy(sraw.data() + 8, &confidence, 4);
    std::memcpy(sraw.data() + 12, &score, 4);
    AgregResultType<SoundClassResults> sout;
    sf.convert(reinterpret_cast<const char*>(sraw.data()), sinfo, sout, overload, DateTimeSpan(),
               DateTimeSpan());
    EXPECT_EQ(sout.result().classInfo, (ai_utils::sound_class_info{9, 3, 0.75f}));
}

TEST(AgregRanges, AlignToStepsWidensToWholeCells) {
    struct Case {
        std::int64_t begin, end, wantBegin, wantEnd;
    };
    for (const Case& c :
         {Case{1000, 1000, 1, 1000}, Case{1001, 2500, 1001, 3000}, Case{2000, 2001, 1001, 3000}}) {
        DateTimeSpan b(c.begin);
        DateTimeSpan e(c.end);
        alignToSteps(DateTimeSpan(1000), b, e);
        EXPECT_EQ(b, DateTimeSpan(c.wantBegin)) << c.begin << ".." << c.end;
        EXPECT_EQ(e, DateTimeSpan(c.wantEnd)) << c.begin << ".." << c.end;
    }
}

TEST(AgregRanges, RangeToRecordsClipsToThePeriods) {
    // 10 records of 100 ms from 1, a pause of 1000 ms, 10 records from 2001.
    SeqCommon axis;
    axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(100), 0, 10, 0, DateTimeSpan(1000)));
    axis.addPeriod(SeqPeriod(DateTimeSpan(2001), DateTimeSpan(100), 10, 10, 40, DateTimeSpan()));
    struct Case {
        std::int64_t begin, end;
        bool found;
        std::int64_t first, last;
    };
    for (const Case& c : {Case{1, 400, true, 0, 3}, Case{350, 2150, true, 2, 11},
                          Case{1100, 1900, false, 0, 0}, Case{1500, 5000, true, 10, 19}}) {
        DateTimeSpan b(c.begin);
        DateTimeSpan e(c.end);
        std::int64_t first = -1;
        std::int64_t last = -1;
        EXPECT_EQ(rangeToRecords(axis, b, e, DateTimeSpan(200), first, last), c.found) << c.begin;
        if (c.found) {
            EXPECT_EQ(first, c.first) << c.begin;
            EXPECT_EQ(last, c.last) << c.begin;
        }
    }
}

// Records what a sampler places: (tick, kind).
class GridLog : public SeqResultFuncEx<double> {
public:
    bool operator()(const double& v, const DateTimeSpan& t, unsigned char, int kind) override {
        placed.push_back({t.span, kind, v});
        return true;
    }
    void onStep(const DateTimeSpan& s) override { steps.push_back(s.span); }
    struct Placed {
        std::int64_t tick;
        int kind;
        double value;
        bool operator==(const Placed&) const = default;
    };
    std::vector<Placed> placed;
    std::vector<std::int64_t> steps;
};

TEST(AgregSamplingFunc, PlacesRecordsOnTheGrid) {
    {
        GridLog log;
        AgregSamplingFunc<double> s(&log, DateTimeSpan());
        s.onStep(DateTimeSpan(250));
        s(1.0, DateTimeSpan(250), 0);
        s.onBreak(DateTimeSpan(100), DateTimeSpan(350), 0);
        EXPECT_EQ(log.steps, (std::vector<std::int64_t>{250}));
        EXPECT_EQ(log.placed, (std::vector<GridLog::Placed>{{250, 0, 1.0}, {350, 2, 0.0}}));
    }
    {
        // A record of 2000 ms over a grid of 1000: at its own end and repeated at the point it spans;
        // then a gap of two cells; the range ends inside the last record.
        GridLog log;
        AgregSamplingFunc<double> s(&log, DateTimeSpan(1000));
        s.setRange(DateTimeSpan(1), DateTimeSpan(5000));
        s.onStep(DateTimeSpan(2000));
        s(7.0, DateTimeSpan(2000), 0);
        s.onBreak(DateTimeSpan(2000), DateTimeSpan(4000), 0);
        s(8.0, DateTimeSpan(6000), 0);
        EXPECT_EQ(log.steps, (std::vector<std::int64_t>{1000}));
        EXPECT_EQ(log.placed,
                  (std::vector<GridLog::Placed>{
                      {1000, 1, 7.0}, {2000, 0, 7.0}, {3000, 2, 0.0}, {4000, 2, 0.0}, {5000, 1, 8.0}}));
        EXPECT_FALSE(s(9.0, DateTimeSpan(8000), 0));  // past the range
    }
}

}  // namespace
