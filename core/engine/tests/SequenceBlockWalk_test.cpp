#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/engine/RecordTransforms.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/ValueEdit.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"

namespace {

using seqtest::CollectFunc;
using seqtest::Delivered;
using seqtest::LevelLogger;
using seqtest::LevelRun;
using seqtest::LevelSequence;

std::vector<Delivered> reference(const LevelLogger& logger, std::int64_t first, std::int64_t count) {
    std::vector<Delivered> out;
    for (std::int64_t i = first; i < first + count; ++i) {
        out.push_back({seqtest::levelOf(i), logger.endTicks[static_cast<std::size_t>(i)],
                       static_cast<unsigned char>(seqtest::overloadOf(i) ? 1 : 0)});
    }
    return out;
}

// Walks every period of the axis as its own run, as the range reads do.
std::vector<Delivered> walkAll(LevelSequence& seq, SeqDataParams& params) {
    CollectFunc func;
    Db100 record;
    for (const SeqPeriod& p : seq.getSeqCommon()->getPeriods()) {
        if (p.recsCount <= 0) {
            continue;
        }
        bool stop = true;
        seq.readBlock(p.startOfs, p.getEndTime(p.firstRec), p.recsCount, p.step, func, stop, params,
                      *seq.getConvFunc(), record);
        EXPECT_FALSE(stop);
    }
    return func.got;
}

// Runs of mixed steps with pauses and a leading gap, longer than one 64 KiB read, at several block counts.
TEST(SequenceBlockWalk, AgreesWithTheReferenceAcrossBlocksAndPeriods) {
    const LevelRun runs[] = {{20000, 100, 0}, {7, 1000, 5000}, {1, 250, 0}, {30001, 100, 125}};
    LevelLogger logger(runs, 3000);
    for (int blockCount : {1, 3, 4096, 100000}) {
        SCOPED_TRACE(blockCount);
        auto seq = seqtest::openLevelSequence(logger);
        seq->setReadBlockCount(blockCount);
        EXPECT_EQ(walkAll(*seq, *seq->getDataParams()), reference(logger, 0, logger.count()));
        SeqDataParamsEx<LevelSequence> own(*seq);
        EXPECT_EQ(walkAll(*seq, own), reference(logger, 0, logger.count()));
        EXPECT_FALSE(own.truncated);
    }
}

TEST(SequenceBlockWalk, CountStopAndMissingConverter) {
    const LevelRun runs[] = {{10, 100, 0}};
    LevelLogger logger(runs);
    auto seq = seqtest::openLevelSequence(logger);
    Db100 record;
    bool stop = true;

    CollectFunc none;
    seq->readBlock(0, DateTimeSpan(100), 0, DateTimeSpan(100), none, stop, *seq->getDataParams(),
                   *seq->getConvFunc(), record);
    EXPECT_TRUE(none.got.empty());
    EXPECT_FALSE(stop);

    // A functor that answers false on the second record: two calls, stop set.
    CollectFunc two;
    two.stopAfter = 2;
    seq->setReadBlockCount(5);
    seq->readBlock(std::int64_t{4} * 3, DateTimeSpan(400), 6, DateTimeSpan(100), two, stop,
                   *seq->getDataParams(), *seq->getConvFunc(), record);
    EXPECT_EQ(two.got, reference(logger, 3, 2));
    EXPECT_TRUE(stop);

    CollectFunc noConv;
    seq->readBlock(0, DateTimeSpan(100), 10, DateTimeSpan(100), noConv, stop, *seq->getDataParams(), nullptr,
                   record);
    EXPECT_TRUE(noConv.got.empty());
    EXPECT_FALSE(stop);

    // A closed access cannot seek: nothing, and not a failed read either.
    SequenceDataAccess closed(4);
    SeqDataParams params(&closed);
    CollectFunc unread;
    seq->readBlock(0, DateTimeSpan(100), 10, DateTimeSpan(100), unread, stop, params, *seq->getConvFunc(),
                   record);
    EXPECT_TRUE(unread.got.empty());
    EXPECT_FALSE(stop);
}

// The axis promises more records than the file holds (a file cut short, or still being written): exactly
// the whole records in the file are delivered, never bytes left in the buffer from an earlier block, and
// the truncation is flagged. Only descriptors that accept short reads end such a walk normally.
TEST(SequenceBlockWalk, ShortFileDeliversOnlyTheWholeRecordsItHolds) {
    const LevelRun runs[] = {{40, 100, 0}};
    LevelLogger logger(runs);
    for (bool acceptShort : {false, true}) {
        SCOPED_TRACE(acceptShort);
        SeqInfo info;
        info.resFlags = acceptShort ? 0x2000 : 0;
        auto seq = seqtest::openLevelSequence(logger, info);
        seq->setReadBlockCount(8);
        auto& params = *seq->getDataParams();
        EXPECT_EQ(walkAll(*seq, params).size(), 40u);  // leaves the buffer full of old records

        std::filesystem::resize_file(logger.file.path(), 4 * 33 + 2);  // 33 whole records and a part
        seq->getDataAccess()->dropReadAhead();
        CollectFunc func;
        Db100 record;
        bool stop = false;
        seq->readBlock(std::int64_t{4} * 30, logger.endTicks[30], 10, DateTimeSpan(100), func, stop, params,
                       *seq->getConvFunc(), record);
        EXPECT_EQ(func.got, reference(logger, 30, 3));
        EXPECT_TRUE(params.truncated);
        EXPECT_EQ(stop, !acceptShort);
        seqtest::writeWords(logger.file.path(), 0, 0, true);
        std::filesystem::resize_file(logger.file.path(), 0);
        seqtest::writeWords(logger.file.path(), 0, 40, false);
    }
}

// An edit covers a record when [end - step + 1, end] meets one of its pairs.
TEST(ValueEdit, CoversRecordsThatMeetAPair) {
    struct Case {
        std::vector<std::int64_t> ranges;
        std::int64_t end;
        std::int64_t step;
        bool covers;
    };
    const Case cases[] = {
        {{}, 100, 100, false},
        {{1, 100}, 100, 100, true},
        {{1, 100}, 200, 100, false},   // ends exactly at the record's start - 1
        {{200, 300}, 200, 100, true},  // begins at the record's end tick
        {{201, 300}, 200, 100, false},
        {{1, 50, 150, 160, 400, 500}, 200, 100, true},    // the second pair lies inside the record
        {{1, 50, 250, 260, 400, 500}, 200, 100, false},   // between pairs
        {{1, 50, 250, 260, 400, 500}, 1000, 100, false},  // after the last pair
        {{1, 50, 250, 260, 400, 500}, 450, 10, true},
        {{1, 50, 250}, 40, 10, true},  // a last odd tick is no pair
    };
    for (const Case& c : cases) {
        ValueEdit edit;
        for (std::int64_t t : c.ranges) {
            edit.ranges.emplace_back(t);
        }
        SCOPED_TRACE(testing::Message()
                     << "end " << c.end << " step " << c.step << " pairs " << c.ranges.size());
        EXPECT_EQ(edit.covers(DateTimeSpan(c.end), DateTimeSpan(c.step)), c.covers);
    }
}

// A record type with band values, as the spectrum records have.
struct Bands {
    std::vector<Db100> values;
    std::size_t count = 0;
    std::size_t getCount() const { return count; }
    const std::vector<Db100>& getValues() const { return values; }
    void setValues(const std::vector<Db100>& v) { values = v; }
};

TEST(RecordTransforms, LimitAndOffsetOfLevelsAndBands) {
    EXPECT_EQ(RecordTransforms<Db100>::limit(Db100(95.0), 90.0), Db100(90.0));
    EXPECT_EQ(RecordTransforms<Db100>::limit(Db100(85.0), 90.0), Db100(85.0));
    EXPECT_EQ(RecordTransforms<Db100>::offset(Db100(60.0), 2.5), Db100(62.5));
    EXPECT_EQ(RecordTransforms<Db100>::offset(Db100(60.0), 0.005).db100, 6001);  // halves round up
    const Db100 undefined = Db100::fromRaw(Db100::undefinedLevel);
    EXPECT_EQ(RecordTransforms<Db100>::offset(undefined, 2.5), undefined);

    // Offset then limit, as two covering edits apply in order: 60 and 70 dB become 61 and 61.
    Bands b{{Db100(60.0), Db100(70.0), undefined, Db100(99.0)}, 3};
    Bands edited = RecordTransforms<Bands>::limit(RecordTransforms<Bands>::offset(b, 2.5), 61.0);
    EXPECT_EQ(edited.values, (std::vector<Db100>{Db100(61.0), Db100(61.0), undefined, Db100(99.0)}));

    EXPECT_EQ(RecordTransforms<double>::offset(60.0, 3.0), 60.0);  // not a level in dB
    EXPECT_FALSE(RecordTransforms<double>::changesValues);
}

// Edits are applied as the walk reads, in insertion order, only to the records they cover.
TEST(SequenceBlockWalk, AppliesValueEditsToCoveredRecords) {
    const LevelRun runs[] = {{50, 100, 0}};
    LevelLogger logger(runs);
    auto seq = seqtest::openLevelSequence(logger);
    TimeRange early;
    early.add(DateTimeSpan(1), DateTimeSpan(1000));  // records 0..9
    TimeRange middle;
    middle.add(DateTimeSpan(901), DateTimeSpan(2000));  // records 9..19
    seq->addValueEdit(ValueEdit(early, ValueEdit::Offset, 2.5));
    seq->addValueEdit(ValueEdit(middle, ValueEdit::Limit, 50.0));

    std::vector<Delivered> want = reference(logger, 0, 50);
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (i < 10) {
            want[i].level = Db100(want[i].level.toDouble() + 2.5);
        }
        if (i >= 9 && i < 20) {
            want[i].level = Db100(std::min(want[i].level.toDouble(), 50.0));
        }
    }
    EXPECT_EQ(walkAll(*seq, *seq->getDataParams()), want);
    seq->clearValueEdits();
    EXPECT_EQ(walkAll(*seq, *seq->getDataParams()), reference(logger, 0, 50));
}

// Edits that meet only a few records of long runs read in several blocks: the records they cover change,
// whichever block holds them, and no other does.
TEST(SequenceBlockWalk, EditsAtBlockEdgesOfLongRuns) {
    const LevelRun runs[] = {{50000, 100, 0}};
    LevelLogger logger(runs);
    auto seq = seqtest::openLevelSequence(logger);
    const std::int64_t perBlock = 64 * 1024 / 4;
    TimeRange edges;
    edges.add(logger.endTicks[perBlock - 1], logger.endTicks[perBlock] - DateTimeSpan(50));  // two records
    edges.add(logger.endTicks[40000], logger.endTicks[40000]);
    seq->addValueEdit(ValueEdit(edges, ValueEdit::Offset, 1.0));

    std::vector<Delivered> want = reference(logger, 0, logger.count());
    for (std::int64_t i : {perBlock - 1, perBlock, std::int64_t{40000}}) {
        Db100& level = want[static_cast<std::size_t>(i)].level;
        level = Db100(level.toDouble() + 1.0);
    }
    EXPECT_EQ(walkAll(*seq, *seq->getDataParams()), want);
}

// A converter derived from a known one is its own: the walk calls its conversion, not its base's.
struct ShiftedLoggerConvFunc : SeqBinFile_LoggerSeqConvFunc {
    ShiftedLoggerConvFunc() : SeqBinFile_LoggerSeqConvFunc(0) {}
    void convert(const char* raw, const SeqInfo& info, Db100& result, bool& status, const DateTimeSpan& time,
                 const DateTimeSpan& step) const override {
        SeqBinFile_LoggerSeqConvFunc::convert(raw, info, result, status, time, step);
        result = Db100::fromRaw(result.db100 + 1);
        status = !status;
    }
};

TEST(SequenceBlockWalk, DerivedConverterIsCalledThroughItsOwnBody) {
    const LevelRun runs[] = {{20, 100, 0}};
    LevelLogger logger(runs);
    auto seq = seqtest::openLevelSequence(logger);
    seq->setConvFunc(std::make_shared<ShiftedLoggerConvFunc>());
    std::vector<Delivered> want = reference(logger, 0, 20);
    for (Delivered& d : want) {
        d.level = Db100::fromRaw(d.level.db100 + 1);
        d.status = d.status != 0 ? 0 : 1;
    }
    EXPECT_EQ(walkAll(*seq, *seq->getDataParams()), want);
}

}  // namespace
