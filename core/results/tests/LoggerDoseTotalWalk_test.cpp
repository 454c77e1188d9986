#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/base/TimeRange.hpp"
#include "core/engine/SeqDataParams.hpp"
#include "core/engine/ValueEdit.hpp"
#include "core/results/LoggerDoseTotalResults.hpp"
#include "core/results/tests/LoggerDoseFixture.hpp"

namespace {

using dose_test::LevelLogger;
using dose_test::Run;
using Func = LoggerDoseTotalResults::SeqResultFuncAll;

// The totals' callback as the walk meets it; notes whether runs were handed to it.
class CountingFunc : public Func {
public:
    using Func::Func;
    bool onBlock(const SeqResultBlock<Db100>& block) override {
        handedRuns = true;
        return Func::onBlock(block);
    }
    bool handedRuns = false;
};

// The same callback without its counts: the walk hands it every run.
class HandedFunc : public Func {
public:
    using Func::Func;
    SeqLevelCounts* levelCounts() override { return nullptr; }
};

// Short runs of changing levels between long ones that cross the walk's runs of records, steps of
// 100 ms and 1 s, pauses counted and not, undefined levels and levels below the counted bins.
std::vector<Run> mixedDay() {
    std::vector<Run> runs;
    for (int i = 0; i < 120; ++i) {
        const double level = i % 17 == 0 ? NAN : i % 23 == 0 ? -250.0 : 60.0 + (i * 37) % 300 / 10.0;
        const std::int64_t records = i % 10 == 0 ? 300 : 1 + i % 7;
        Run r{records, i < 60 ? 100 : 1000, level};
        if (i % 13 == 0) {
            r.pauseMs = 5000;
            r.countedPause = i % 2 == 0;
        }
        runs.push_back(r);
    }
    return runs;
}

struct Walked {
    std::int64_t records;
    std::uint32_t mask;
    std::array<Db100, LoggerDoseTotalResults::totalCount> totals;
};

Walked walk(Sequence<Db100, SeqInfo>& seq, Func& func) {
    func.setStep(DateTimeSpan(1000));
    SeqCommon* axis = seq.getSeqCommon();
    SeqDataParamsEx<Sequence<Db100, SeqInfo>> data(seq);
    seq.readRecordRange(0, axis->getRecsCount(), &func, axis, &data);
    Walked w{func.recordCount(), 0, {}};
    w.mask = func.totals(w.totals);
    return w;
}

// Counting in the decoding loop gives what handing the runs gives: without edits (the runs are then
// not handed at all), with edits that meet part of the records, and when cancelled before the start.
TEST(LoggerDoseTotalWalk, CountingInTheWalkMatchesHandedRuns) {
    const LevelLogger logger(mixedDay());
    const std::int64_t all = logger.axis.getRecsCount();
    const TimeRange part = [] {
        TimeRange r;
        r.push_back(DateTimeSpan(2000));
        r.push_back(DateTimeSpan(90000));
        return r;
    }();
    struct Case {
        const char* name;
        Sequence<Db100, SeqInfo>::ValueEditList edits;
        bool cancelled;
        bool runsHanded;
        std::int64_t records;
    };
    const Case cases[] = {
        {"plain", {}, false, false, all},
        {"offset over a part", {ValueEdit(part, ValueEdit::Offset, 6.5)}, false, true, all},
        {"limit over a part", {ValueEdit(part, ValueEdit::Limit, 70.0)}, false, true, all},
        {"cancelled", {}, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool keepGoing = !c.cancelled;
        auto fastSeq = logger.sequence();
        auto handedSeq = logger.sequence();
        fastSeq->addValueEdits(c.edits);
        handedSeq->addValueEdits(c.edits);
        CountingFunc fast(&keepGoing);
        HandedFunc handed(&keepGoing);
        const Walked a = walk(*fastSeq, fast);
        const Walked b = walk(*handedSeq, handed);
        EXPECT_EQ(fast.handedRuns, c.runsHanded);
        EXPECT_EQ(a.records, c.records);
        EXPECT_EQ(b.records, c.records);
        EXPECT_EQ(a.mask, b.mask);
        for (std::size_t k = 0; k < a.totals.size(); ++k)
            EXPECT_EQ(a.totals[k].db100, b.totals[k].db100) << "total " << k;
    }
}

}  // namespace
