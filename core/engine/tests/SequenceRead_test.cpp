#include <gtest/gtest.h>

#include <vector>

#include "core/engine/Sequence.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"

namespace {

using seqtest::Delivered;
using seqtest::LevelLogger;
using seqtest::LevelRun;
using seqtest::LevelSequence;

struct Step {
    Delivered d;
    int kind = 0;
    bool operator==(const Step&) const = default;
};

struct CollectEx : SeqResultFuncEx<Db100> {
    std::vector<Step> got;
    std::vector<DateTimeSpan> steps;
    bool operator()(const Db100& r, const DateTimeSpan& t, unsigned char s, int kind) override {
        got.push_back({{r, t, s}, kind});
        return true;
    }
    void onStep(const DateTimeSpan& step) override { steps.push_back(step); }
};

Delivered expected(const LevelLogger& logger, std::int64_t i) {
    return {seqtest::levelOf(i), logger.endTicks[static_cast<std::size_t>(i)],
            static_cast<unsigned char>(seqtest::overloadOf(i) ? 1 : 0)};
}

class SequenceRead : public testing::Test {
protected:
    // A leading gap, mixed steps, pauses and a run longer than one 64 KiB read.
    static constexpr LevelRun runs[] = {{17000, 100, 0}, {9, 1000, 2500}, {1, 300, 0}, {400, 100, 777}};
    LevelLogger logger{runs, 1500};
};

// Every record by index, with its end tick, status and step, through both the own and private parameters.
TEST_F(SequenceRead, ByIndexAgreesWithTheReference) {
    auto seq = seqtest::openLevelSequence(logger);
    SeqDataParamsEx<LevelSequence> own(*seq);
    for (std::int64_t i = 0; i < logger.count(); i += (i < 16990 ? 997 : 1)) {
        SCOPED_TRACE(i);
        Db100 level;
        DateTimeSpan time;
        unsigned char status = 9;
        DateTimeSpan step;
        ASSERT_TRUE(seq->getRecord(i, level, time, status, step));
        EXPECT_EQ((Delivered{level, time, status}), expected(logger, i));
        EXPECT_EQ(step, logger.steps[static_cast<std::size_t>(i)]);
        Db100 again;
        ASSERT_TRUE(seq->getRecordWithParams(i, again, time, status, step, own));
        EXPECT_EQ(again, level);
    }
    Db100 level = Db100::fromRaw(-5);
    DateTimeSpan time(-7);
    unsigned char status = 9;
    DateTimeSpan step(-9);
    EXPECT_FALSE(seq->getRecord(logger.count(), level, time, status, step));
    EXPECT_EQ(level.db100, -5);
    EXPECT_EQ(time.span, -7);
    EXPECT_EQ(status, 9);
}

// A time inside a record fetches that record; a time in a pause or the leading gap fetches nothing.
TEST_F(SequenceRead, ByTimeOnTheOwnAxis) {
    auto seq = seqtest::openLevelSequence(logger);
    for (std::int64_t i : {std::int64_t{0}, std::int64_t{16999}, std::int64_t{17000}, std::int64_t{17008},
                           std::int64_t{17009}, std::int64_t{17010}, logger.count() - 1}) {
        SCOPED_TRACE(i);
        const Delivered want = expected(logger, i);
        Db100 level;
        DateTimeSpan time = want.tick - DateTimeSpan(logger.steps[static_cast<std::size_t>(i)].span / 2);
        unsigned char status = 0;
        int kind = -1;
        DateTimeSpan step;
        ASSERT_TRUE(seq->getRecordAt(level, time, status, kind, step, *seq->getSeqCommon()));
        EXPECT_EQ((Delivered{level, time, status}), want);
        EXPECT_EQ(kind, 0);
    }
    for (std::int64_t t : {std::int64_t{700}, logger.endTicks[17008].span + 1000}) {  // gap, pause
        SCOPED_TRACE(t);
        Db100 level;
        DateTimeSpan time(t);
        unsigned char status = 0;
        int kind = -1;
        DateTimeSpan step;
        EXPECT_FALSE(seq->getRecordAt(level, time, status, kind, step, *seq->getSeqCommon()));
        EXPECT_EQ(kind, 0);  // nothing delivered
    }
}

// A span read on the own axis hands every record once, with its value edits; an odd last tick is no pair.
TEST_F(SequenceRead, SpansAndRangesOnTheOwnAxis) {
    auto seq = seqtest::openLevelSequence(logger);
    TimeRange edited;
    edited.add(logger.endTicks[16990], logger.endTicks[17002]);
    seq->addValueEdit(ValueEdit(edited, ValueEdit::Offset, 1.25));

    TimeRange ranges;
    ranges.emplace_back(logger.endTicks[10].span - 99);
    ranges.emplace_back(logger.endTicks[20]);
    ranges.emplace_back(logger.endTicks[16980].span - 99);
    ranges.emplace_back(logger.endTicks[17020]);
    ranges.emplace_back(logger.endTicks[30]);  // odd tick
    CollectEx func;
    seq->readRanges(ranges, *seq->getSeqCommon(), *seq->getSeqCommon(), func, 1, nullptr);

    std::vector<Delivered> values;
    for (const Step& s : func.got) {
        if (fill_kind::hasValue(s.kind)) {
            values.push_back(s.d);
        }
    }
    std::vector<Delivered> want;
    for (std::int64_t i = 10; i <= 20; ++i) {
        want.push_back(expected(logger, i));
    }
    for (std::int64_t i = 16980; i <= 17020; ++i) {
        Delivered d = expected(logger, i);
        if (i >= 16990 && i <= 17002) {
            d.level = Db100(d.level.toDouble() + 1.25);
        }
        want.push_back(d);
    }
    EXPECT_EQ(values, want);

    bool keepGoing = false;
    CollectEx cancelled;
    seq->readRanges(ranges, *seq->getSeqCommon(), *seq->getSeqCommon(), cancelled, 1, &keepGoing);
    EXPECT_TRUE(cancelled.got.empty());
}

// Blocks of n records: one per block, the partly filled last block included, each with its last tick.
TEST_F(SequenceRead, AggregatedSpanHandsOneRecordPerBlock) {
    auto seq = seqtest::openLevelSequence(logger);
    CollectEx func;
    seq->readSpan(logger.endTicks[0], logger.endTicks[16999], *seq->getSeqCommon(), *seq->getSeqCommon(),
                  func, 4, nullptr);
    ASSERT_EQ(func.got.size(), 17000u / 4);
    for (std::size_t b = 0; b < func.got.size(); ++b) {
        EXPECT_EQ(func.got[b].d.tick, logger.endTicks[4 * b + 3]);
    }

    // Inside the 9-record period: blocks 17000..17003, 17004..17007, then 17008 alone up to the block end.
    Db100 level;
    DateTimeSpan time = logger.endTicks[17001];
    unsigned char status = 0;
    int kind = -1;
    DateTimeSpan step;
    ASSERT_TRUE(seq->getAggregatedRecordAt(level, time, status, kind, step, *seq->getSeqCommon(),
                                           *seq->getSeqCommon(), 4));
    EXPECT_EQ(time, logger.endTicks[17003]);
    EXPECT_EQ(step, DateTimeSpan(4000));
}

}  // namespace
