#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/engine/Sequence.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"
#include "core/storage/SeqBinFile_LoggerSeqConvFunc.hpp"

namespace {

using seqtest::Delivered;
using seqtest::LevelLogger;
using seqtest::LevelRun;
using seqtest::LevelSequence;

// What a range read tells its functor, as text: "S<step>", "B<length>@<last tick>/<flags>",
// "r<index>@<end tick>" (the index found back from the record's level).
struct EventLog : SeqResultFunc<Db100> {
    explicit EventLog(std::int64_t records) : records(records) {}
    bool operator()(const Db100& r, const DateTimeSpan& t, unsigned char) override {
        std::int64_t index = -1;
        for (std::int64_t i = 0; i < records; ++i) {
            if (seqtest::levelOf(i) == r) {
                index = i;
            }
        }
        text += " r" + std::to_string(index) + "@" + std::to_string(t.span);
        return ++delivered < stopAfter;
    }
    void onStep(const DateTimeSpan& step) override { text += " S" + std::to_string(step.span); }
    void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick, unsigned char flags) override {
        text += " B" + std::to_string(length.span) + "@" + std::to_string(lastTick.span) + "/" +
                std::to_string(int(flags));
    }
    std::string str() const { return text.empty() ? text : text.substr(1); }

    std::int64_t records;
    std::string text;
    std::size_t delivered = 0;
    std::size_t stopAfter = SIZE_MAX;
};

// Periods: a leading pause [1, 1000]; 3 records of 100 ms, pause 500 (flags 1); 2 records of 100 ms;
// 2 records of 200 ms, pause 300; a last period of pause only (50 ms, flags 4).
struct SmallAxis {
    LevelLogger logger;
    SmallAxis() : logger(runs(), 1000) {
        std::vector<SeqPeriod> periods = logger.axis.getPeriods();
        periods[1].flags = 1;
        SeqPeriod tail(DateTimeSpan(2701), DateTimeSpan(100), 7, 0, 28, DateTimeSpan(50));
        tail.flags = 4;
        periods.push_back(tail);
        const auto error = logger.axis.assignChecked(7, DateTimeSpan(2750), periods, DateTimeSpan(100),
                                                     DateTimeSpan(200), std::nullopt);
        if (error) {
            throw std::runtime_error(*error);
        }
    }
    static std::vector<LevelRun> runs() { return {{3, 100, 500}, {2, 100, 0}, {2, 200, 300}}; }
};

std::string readRange(LevelSequence& seq, std::int64_t first, std::int64_t count,
                      std::size_t stopAfter = SIZE_MAX) {
    EventLog log(seq.getSeqCommon()->getRecsCount());
    log.stopAfter = stopAfter;
    seq.readRecordRange(first, count, &log, seq.getSeqCommon(), seq.getDataParams());
    return log.str();
}

TEST(RecordRange, StepAndBreakNoticesAroundTheRecords) {
    SmallAxis axis;
    auto seq = seqtest::openLevelSequence(axis.logger);
    struct Case {
        std::int64_t first;
        std::int64_t count;
        std::size_t stopAfter;
        const char* expected;
    };
    const Case cases[] = {
        // Everything: the leading pause before the first record, one notice for two periods of one step,
        // the break at a period's end and the pause-only period after the last break.
        {0, 99, SIZE_MAX,
         "S100 B1000@1000/0 S100 r0@1100 r1@1200 r2@1300 B500@1800/1 r3@1900 r4@2000 S200 r5@2200 r6@2400 "
         "B300@2700/0 B50@2750/4"},
        // Ends inside a period: no break notice for it.
        {0, 2, SIZE_MAX, "S100 B1000@1000/0 S100 r0@1100 r1@1200"},
        // Starts inside a period: no notices of the breaks before it; ends at a period's end with a break.
        {1, 2, SIZE_MAX, "S100 r1@1200 r2@1300 B500@1800/1"},
        // Starts at the first record after a break: the break before comes first.
        {3, 2, SIZE_MAX, "S100 B500@1800/1 S100 r3@1900 r4@2000"},
        // The period before has no break: nothing before; the count is cut at the last record.
        {5, 100, SIZE_MAX, "S200 r5@2200 r6@2400 B300@2700/0 B50@2750/4"},
        {6, 1, SIZE_MAX, "S200 r6@2400 B300@2700/0 B50@2750/4"},
        // Count 0: only the breaks before the range.
        {3, 0, SIZE_MAX, "S100 B500@1800/1"},
        // A functor that stops: the break of a run planned to its period's end is still told.
        {0, 99, 2, "S100 B1000@1000/0 S100 r0@1100 r1@1200 B500@1800/1"},
        {0, 99, 7,
         "S100 B1000@1000/0 S100 r0@1100 r1@1200 r2@1300 B500@1800/1 r3@1900 r4@2000 S200 r5@2200 r6@2400 "
         "B300@2700/0 B50@2750/4"},
        // No record there: nothing at all.
        {7, 1, SIZE_MAX, ""},
        {-1, 5, SIZE_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << " count " << c.count);
        EXPECT_EQ(readRange(*seq, c.first, c.count, c.stopAfter), c.expected);
    }
}

// A reader that refuses a converter reading past the record, a record size of 0, a buffer smaller than
// one record and a missing converter instead of reading outside its buffers.
TEST(RecordRange, RefusesReadsThatWouldLeaveTheBuffers) {
    SmallAxis axis;
    {
        auto seq = seqtest::openLevelSequence(axis.logger);
        EXPECT_EQ(readRange(*seq, 1, 1), "S100 r1@1200");
        seq->setConvFunc(std::make_shared<SeqBinFile_LoggerSeqConvFunc>(4));  // reads bytes 4..7 of 4
        EXPECT_EQ(readRange(*seq, 1, 1), "");
        seq->setConvFunc(nullptr);
        EXPECT_EQ(readRange(*seq, 1, 1), "");
    }
    {
        auto seq = seqtest::openLevelSequence(axis.logger);
        SeqDataParams small(seq->getDataAccess());  // no room for a record
        EventLog log(7);
        seq->readRecordRange(1, 1, &log, seq->getSeqCommon(), &small);
        EXPECT_EQ(log.str(), "");
    }
    {
        SequenceDataAccess noSize(0);
        noSize.open(axis.logger.file.path().wstring(), 0);
        LevelSequence seq(&axis.logger.axis, &noSize, SeqInfo(), seqtest::levelConverter());
        SeqDataParams params(&noSize);
        params.buffer.resize(64);
        EventLog log(7);
        seq.readRecordRange(1, 1, &log, seq.getSeqCommon(), &params);
        EXPECT_EQ(log.str(), "");
    }
}

// Random ranges over a long logger with a leading gap, pauses and mixed steps, at several block counts,
// through the sequence's own and through private parameters: the records equal the written ones.
TEST(RecordRange, AgreesWithTheWrittenRecords) {
    const LevelRun runs[] = {{20000, 100, 0}, {7, 1000, 5000}, {1, 250, 0}, {3000, 100, 125}, {9000, 50, 0}};
    LevelLogger logger(runs, 3000);
    std::mt19937_64 rng(7);
    for (int blockCount : {1, 5, 70000}) {
        auto seq = seqtest::openLevelSequence(logger);
        seq->setReadBlockCount(blockCount);
        SeqDataParamsEx<LevelSequence> own(*seq);
        for (int round = 0; round < 12; ++round) {
            const auto first = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(logger.count()));
            const auto count = static_cast<std::int64_t>(rng() % 25000);
            SCOPED_TRACE(testing::Message() << blockCount << ": " << first << " + " << count);
            std::vector<Delivered> expected;
            for (std::int64_t i = first; i < std::min(first + count, logger.count()); ++i) {
                expected.push_back({seqtest::levelOf(i), logger.endTicks[static_cast<std::size_t>(i)],
                                    static_cast<unsigned char>(seqtest::overloadOf(i) ? 1 : 0)});
            }
            seqtest::CollectFunc func;
            SeqDataParams* params = round % 2 == 0 ? seq->getDataParams() : &own;
            seq->readRecordRange(first, count, &func, seq->getSeqCommon(), params);
            EXPECT_EQ(func.got, expected);
        }
    }
}

}  // namespace
