// Totals of sequences (whole, over ranges, and per range of a totals table) as tables of cases computed
// by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/engine/ReadRecordsAsRanges.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/tests/AgregLevelFixture.hpp"

namespace {

using namespace agreg_fixture;

// A level logger whose record i has levels[i] (dB) over the runs.
RecordFile<Db100, SeqInfo> levelFile(int simpleType, const std::vector<double>& levels,
                                     std::vector<RecordRun> runs) {
    Kind<Db100, SeqInfo> k = levelKind(simpleType);
    k.fill = [levels](std::int64_t i, std::uint32_t* w) {
        w[0] = seq_bin::packLevel(Db100(levels[static_cast<std::size_t>(i)]).db100, 0, i == 1);
    };
    return RecordFile<Db100, SeqInfo>(k, std::move(runs));
}

double energyMean(const std::vector<std::pair<double, double>>& levelsAndSeconds) {
    double e = 0;
    double t = 0;
    for (const auto& [l, s] : levelsAndSeconds) {
        e += s * std::pow(10.0, l / 10.0);
        t += s;
    }
    return Db100(10.0 * std::log10(e / t)).toDouble();
}

TEST(SequenceTotals, WholeSequence) {
    struct Case {
        const char* name;
        int kind;
        std::vector<double> levels;
        std::vector<RecordRun> runs;
        bool answers;
        double total;
    };
    const std::vector<Case> cases = {
        {"energy average", 6, {60, 70}, {{2, 1000}}, true, energyMean({{60, 1}, {70, 1}})},
        {"maximum", 2, {60, 72.5, 70}, {{3, 1000}}, true, 72.5},
        {"minimum", 3, {60, 52.25, 70}, {{3, 1000}}, true, 52.25},
        // Pauses and breaks carry no energy.
        {"over a pause and a break",
         6,
         {60, 70, 80},
         {{2, 1000, 5000, false}, {1, 1000, 3000, true}},
         true,
         energyMean({{60, 1}, {70, 1}, {80, 1}})},
        // Each record counts with its own step: one 1 s record at 60 dB, ten 100 ms records at 70 dB.
        {"mixed steps",
         6,
         {60, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70},
         {{1, 1000}, {10, 100}},
         true,
         energyMean({{60, 1}, {70, 1}})},
        {"one record of a kind without a total", 5, {63.5}, {{1, 1000}}, true, 63.5},
        {"two records of a kind without a total", 5, {63.5, 64}, {{2, 1000}}, false, 0},
        {"no record", 6, {}, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto file = levelFile(c.kind, c.levels, c.runs);
        auto seq = file.open();
        Db100 out;
        DateTimeSpan tick(-5);
        DateTimeSpan step;
        bool status = true;
        ASSERT_EQ(seq->getTotal(out, &tick, &step, &status, nullptr), c.answers);
        if (!c.answers) {
            EXPECT_FALSE(status);
            EXPECT_EQ(tick, DateTimeSpan(-5));
            continue;
        }
        EXPECT_NEAR(out.toDouble(), c.total, 0.005);
        EXPECT_EQ(tick, file.axis.getLastRecordTime());  // the end of the last record
        EXPECT_EQ(status, c.levels.size() > 1);          // record 1 is overloaded
    }
}

TEST(SequenceTotals, KeepGoingAndKindsWithoutTotals) {
    auto file = levelFile(6, {60, 70, 80}, {{3, 1000}});
    auto seq = file.open();
    Db100 out;
    const bool stop = false;
    EXPECT_FALSE(seq->getTotal(out, nullptr, nullptr, nullptr, &stop));
    auto one = levelFile(6, {60}, {{1, 1000}});
    EXPECT_TRUE(one.open()->getTotal(out, nullptr, nullptr, nullptr, &stop));  // one record: read anyway
    EXPECT_EQ(out, Db100(60.0));

    // Sound-level, dose and MIRE sequences have no range totals, and MIRE no whole total either.
    Sequence<MIREResults, SeqInfo> mire(new SequenceDataAccess(0), file.axis, SeqInfo(), nullptr);
    MIREResults m;
    EXPECT_FALSE(mire.getTotal(m, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(mire.getTotalOfRanges({DateTimeSpan(1), DateTimeSpan(3000)}, file.axis, m, nullptr, nullptr,
                                       nullptr, nullptr));
    Sequence<SLMResults, MainResSeqInfo> slm(new SequenceDataAccess(0), file.axis, MainResSeqInfo(), nullptr);
    SLMResults s;
    EXPECT_FALSE(slm.getTotalOfRanges({DateTimeSpan(1), DateTimeSpan(3000)}, file.axis, s, nullptr, nullptr,
                                      nullptr, nullptr));
}

TEST(SequenceTotals, OverRanges) {
    // Ten 1 s records at 60, 61 ... 69 dB, a 5 s pause, five 1 s records at 80 dB.
    std::vector<double> levels;
    levels.reserve(15);
    for (int i = 0; i < 10; ++i)
        levels.push_back(60 + i);
    for (int i = 0; i < 5; ++i)
        levels.push_back(80);
    auto file = levelFile(6, levels, {{10, 1000, 5000}, {5, 1000}});
    auto seq = file.open();
    const auto seconds = [&](int first, int last) {
        std::vector<std::pair<double, double>> v;
        for (int i = first; i <= last; ++i)
            v.emplace_back(levels[static_cast<std::size_t>(i)], 1.0);
        return v;
    };
    const auto join = [](std::vector<std::pair<double, double>> a,
                         const std::vector<std::pair<double, double>>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char* name;
        std::vector<DateTimeSpan> ranges;
        bool answers;
        double total;
    };
    const std::vector<Case> cases = {
        {"one range", {DateTimeSpan(2001), DateTimeSpan(5000)}, true, energyMean(seconds(2, 4))},
        {"two ranges",
         {DateTimeSpan(1), DateTimeSpan(1000), DateTimeSpan(9001), DateTimeSpan(10000)},
         true,
         energyMean(join(seconds(0, 0), seconds(9, 9)))},
        {"over the pause",
         {DateTimeSpan(8001), DateTimeSpan(17000)},
         true,
         energyMean(join(seconds(8, 9), seconds(10, 11)))},
        {"inside the pause only", {DateTimeSpan(11000), DateTimeSpan(14000)}, false, 0},
        {"last before first", {DateTimeSpan(5000), DateTimeSpan(2000)}, false, 0},
        {"a last odd tick is ignored", {DateTimeSpan(1), DateTimeSpan(1000), DateTimeSpan(2001)}, true, 60.0},
        {"no range", {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Db100 out;
        bool status = false;
        DateTimeSpan tick;
        EXPECT_EQ(seq->getTotalOfRanges(c.ranges, file.axis, out, &tick, &status, nullptr, nullptr),
                  c.answers);
        if (c.answers) {
            EXPECT_NEAR(out.toDouble(), c.total, 0.005);
        }
    }
}

TEST(SequenceTotals, SpectraAveragedBandByBand) {
    Kind<OctaveResults, OctaveSeqInfo> k = octaveKind(6);
    // Band b of record i: 60 dB + 10 dB x (i % 2) + b dB.
    k.fill = [](std::int64_t i, std::uint32_t* w) {
        w[0] = 0;
        for (int b = 0; b < 7; ++b)
            w[1 + b] = static_cast<std::uint32_t>(6000 + 1000 * (i % 2) + std::int64_t{100} * b);
    };
    RecordFile file(k, {{4, 1000}});
    auto seq = file.open();
    OctaveResults out;
    ASSERT_TRUE(seq->getTotal(out, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(out.octaves.size(), 7u);
    for (int b = 0; b < 7; ++b)
        EXPECT_NEAR(out.octaves[static_cast<std::size_t>(b)].toDouble(),
                    energyMean({{60.0 + b, 1}, {70.0 + b, 1}}), 0.005);
    ASSERT_TRUE(seq->getTotalOfRanges({DateTimeSpan(1), DateTimeSpan(1000)}, file.axis, out, nullptr, nullptr,
                                      nullptr, nullptr));
    EXPECT_EQ(out.octaves[3], Db100(63.0));
}

TEST(SequenceTotals, LongRangesFromAggregationLevelsEqualTheRecords) {
    RecordFile file(octaveKind(6), {{6000, 1000, 0, false}});
    auto seq = file.open();
    auto direct = file.openDirect();
    const SeqCommon& axis = file.axis;
    ASSERT_TRUE(seq->prefetchAgregBuffer(axis, 64));
    ASSERT_TRUE(waitForLevel(*seq, axis, DateTimeSpan(1), DateTimeSpan(6000000), 64));
    // Ranges that begin and end inside blocks: the records around the whole blocks come from the file.
    const std::vector<DateTimeSpan> ranges = {DateTimeSpan(30001), DateTimeSpan(2500500),
                                              DateTimeSpan(3000000), DateTimeSpan(5999000)};
    OctaveResults fromLevels;
    OctaveResults fromRecords;
    ASSERT_TRUE(seq->getTotalOfRanges(ranges, axis, fromLevels, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(direct->getTotalOfRanges(ranges, axis, fromRecords, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(fromLevels.octaves.size(), fromRecords.octaves.size());
    for (std::size_t b = 0; b < fromLevels.octaves.size(); ++b)
        EXPECT_NEAR(fromLevels.octaves[b].toDouble(), fromRecords.octaves[b].toDouble(), 0.0101) << b;

    // A range of whole blocks comes from the level alone: it is answered with the record file gone.
    const std::vector<DateTimeSpan> whole = {DateTimeSpan(64001), DateTimeSpan(std::int64_t{64000} * 40)};
    ASSERT_TRUE(direct->getTotalOfRanges(whole, axis, fromRecords, nullptr, nullptr, nullptr, nullptr));
    std::filesystem::resize_file(file.path, 0);
    ASSERT_TRUE(seq->getTotalOfRanges(whole, axis, fromLevels, nullptr, nullptr, nullptr, nullptr));
    for (std::size_t b = 0; b < fromLevels.octaves.size(); ++b)
        EXPECT_NEAR(fromLevels.octaves[b].toDouble(), fromRecords.octaves[b].toDouble(), 0.0101) << b;
}

// ---- totals tables ----------------------------------------------------------------------------------

struct Answer {
    double level;
    std::int64_t tick;
    int kind;
    bool operator==(const Answer&) const = default;
};
void PrintTo(const Answer& a, std::ostream* os) {
    *os << "{" << a.level << " @" << a.tick << " k" << a.kind << "}";
}

struct Answers : SeqResultFuncEx<Db100> {
    std::vector<Answer> got;
    std::vector<std::int64_t> steps;
    bool operator()(const Db100& r, const DateTimeSpan& tick, unsigned char, int kind) override {
        got.push_back({kind == fill_kind::record ? r.toDouble() : -1.0, tick.span, kind});
        return true;
    }
    void onStep(const DateTimeSpan& s) override { steps.push_back(s.span); }
};

TotalRange rangeOf(std::int64_t start, std::int64_t length, const SeqInfo* applies, bool total = false) {
    TotalRange r;
    r.start = DateTimeSpan(start);
    r.length = DateTimeSpan(length);
    if (applies != nullptr)
        r.sequences.emplace(*applies, 0);
    r.isTotal = total ? 1 : 0;
    return r;
}

TEST(SequenceTotals, TotalsTableRows) {
    // Records of 1 s at 60, 61, 62 dB from tick 1, a 2 s pause, then 63 dB.
    auto file = levelFile(6, {60, 61, 62, 63}, {{3, 1000, 2000}, {1, 1000}});
    auto seq = file.open();
    const SeqInfo& own = *seq->getInfo();
    SeqInfo other = own;
    other.chan = 5;
    struct Case {
        const char* name;
        TotalRange range;
        Answer exact;
        Answer nearest;
    };
    const double whole = energyMean({{60, 1}, {61, 1}, {62, 1}, {63, 1}});
    const std::vector<Case> cases = {
        {"a record's span", rangeOf(1001, 1000, &own), {61, 1001, 0}, {61, 1001, 0}},
        {"shifted by one tick", rangeOf(1002, 1000, &own), {-1, 1002, 2}, {61, 1002, 0}},
        {"in the pause, next record inside", rangeOf(4500, 1000, &own), {-1, 4500, 2}, {63, 4500, 0}},
        {"in the pause, next record beyond", rangeOf(3001, 1000, &own), {-1, 3001, 2}, {-1, 3001, 2}},
        {"not for this sequence", rangeOf(1, 1000, &other), {60, 1, 0}, {-1, 1, 2}},
        {"whole measurement", rangeOf(1, 6000, &own, true), {whole, 6000, 0}, {whole, 6000, 0}},
        {"whole measurement, not for this sequence",
         rangeOf(1, 6000, &other, true),
         {-1, 6000, 2},
         {-1, 6000, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TotalRange> ranges = {c.range};
        Answers exact;
        Answers nearest;
        seq->readRangeResultsExact(ranges.cbegin(), ranges.cend(), &exact);
        seq->readRangeResults(ranges.cbegin(), ranges.cend(), &nearest);
        ASSERT_EQ(exact.got.size(), 1u);
        ASSERT_EQ(nearest.got.size(), 1u);
        EXPECT_NEAR(exact.got[0].level, c.exact.level, 0.005);
        EXPECT_EQ(exact.got[0].tick, c.exact.tick);
        EXPECT_EQ(exact.got[0].kind, c.exact.kind);
        EXPECT_NEAR(nearest.got[0].level, c.nearest.level, 0.005);
        EXPECT_EQ(nearest.got[0].tick, c.nearest.tick);
        EXPECT_EQ(nearest.got[0].kind, c.nearest.kind);
    }

    // An empty list answers nothing, not even a step; the first record comes after its step.
    const std::vector<TotalRange> none;
    Answers quiet;
    seq->readRangeResults(none.cbegin(), none.cend(), &quiet);
    EXPECT_TRUE(quiet.got.empty());
    EXPECT_TRUE(quiet.steps.empty());

    // The total of a sequence without records cannot be computed.
    auto empty = levelFile(6, {}, {});
    const std::vector<TotalRange> total = {rangeOf(1, 1000, empty.open()->getInfo(), true)};
    Answers failed;
    empty.open()->readRangeResults(total.cbegin(), total.cend(), &failed);
    ASSERT_EQ(failed.got.size(), 1u);
    EXPECT_EQ(failed.got[0].kind, fill_kind::unreduced);
}

TEST(SequenceTotals, EveryRecordAsARange) {
    auto file = levelFile(6, {60, 61, 62, 63, 64}, {{2, 1000, 500}, {3, 100}});
    auto seq = file.open();
    Answers all;
    readRecordsAsRanges(*seq, &all);
    const std::vector<Answer> want = {{60, 1, 0}, {61, 1001, 0}, {62, 2501, 0}, {63, 2601, 0}, {64, 2701, 0}};
    EXPECT_EQ(all.got, want);
    EXPECT_EQ(all.steps, (std::vector<std::int64_t>{1000, 100}));
}

}  // namespace
