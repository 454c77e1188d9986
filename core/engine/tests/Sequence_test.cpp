#include "core/engine/Sequence.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/engine/tests/SequenceTestFixture.hpp"

namespace {

using seqtest::LevelLogger;
using seqtest::LevelRun;
using seqtest::LevelSequence;

TEST(Sequence, PlainConstructionPointsAtTheCreatorsObjects) {
    const LevelRun runs[] = {{5, 100, 0}};
    LevelLogger logger(runs);
    SequenceDataAccess access;
    ASSERT_TRUE(access.open(logger.file.path().wstring(), 4));
    SeqInfo info;
    info.userName = L"Level";
    LevelSequence seq(&logger.axis, &access, info, seqtest::levelConverter());

    EXPECT_EQ(seq.getSeqCommon(), &logger.axis);
    EXPECT_EQ(seq.getDataAccess(), &access);
    EXPECT_EQ(seq.getReadBlockCount(), 1);
    EXPECT_EQ(seq.getDataParams()->buffer.size(), 4u);
    EXPECT_EQ(seq.getDataParams()->dataAccess, &access);
    EXPECT_TRUE(seq.getValueEdits()->empty());
    EXPECT_EQ(seq.getBackupSeqCommon(), nullptr);
    EXPECT_EQ(seq.getInfo()->userName, L"Level");
    EXPECT_TRUE(seq.isSeqInfo(info));
    // No axis of its own: nothing to back up, a caller's backup is taken.
    EXPECT_TRUE(seq.backupSeqCommon());
    EXPECT_EQ(seq.getBackupSeqCommon(), nullptr);
    SeqCommon callerBackup = logger.axis;
    EXPECT_TRUE(seq.setBackupSeqCommon(&callerBackup));
    EXPECT_FALSE(seq.setBackupSeqCommon(&callerBackup));
    seq.restoreSeqCommon();
    EXPECT_EQ(seq.getBackupSeqCommon(), nullptr);
    EXPECT_EQ(*seq.getSeqCommon(), logger.axis);
}

TEST(Sequence, OwningConstructionCopiesTheAxisAndOwnsTheAccess) {
    const LevelRun runs[] = {{5, 100, 50}, {3, 1000, 0}};
    LevelLogger logger(runs);
    auto* access = new SequenceDataAccess;
    ASSERT_TRUE(access->open(logger.file.path().wstring(), 4));
    auto seq = std::make_unique<LevelSequence>(access, logger.axis, SeqInfo(), seqtest::levelConverter());
    EXPECT_NE(seq->getSeqCommon(), &logger.axis);
    EXPECT_EQ(*seq->getSeqCommon(), logger.axis);
    EXPECT_EQ(seq->getDataAccess(), access);
    EXPECT_FALSE(seq->setBackupSeqCommon(&logger.axis));

    // Backup, change in place, restore.
    EXPECT_TRUE(seq->backupSeqCommon());
    EXPECT_FALSE(seq->backupSeqCommon());
    ASSERT_NE(seq->getBackupSeqCommon(), nullptr);
    seq->getSeqCommon()->removeLastPeriod();
    EXPECT_NE(*seq->getSeqCommon(), logger.axis);
    EXPECT_EQ(*seq->getBackupSeqCommon(), logger.axis);

    // A copy: deep copies of axis and backup, the same access and converter, a fresh buffer.
    seq->addValueEdit(ValueEdit(TimeRange(), ValueEdit::Limit, 70.0));
    LevelSequence copy(*seq);
    EXPECT_NE(copy.getSeqCommon(), seq->getSeqCommon());
    EXPECT_EQ(*copy.getSeqCommon(), *seq->getSeqCommon());
    EXPECT_NE(copy.getBackupSeqCommon(), seq->getBackupSeqCommon());
    EXPECT_EQ(*copy.getBackupSeqCommon(), logger.axis);
    EXPECT_EQ(copy.getDataAccess(), access);
    EXPECT_EQ(copy.getConvFunc()->get(), seq->getConvFunc()->get());
    EXPECT_NE(copy.getDataParams(), seq->getDataParams());
    EXPECT_EQ(*copy.getValueEdits(), *seq->getValueEdits());

    seq->restoreSeqCommon();
    EXPECT_EQ(*seq->getSeqCommon(), logger.axis);
    EXPECT_EQ(seq->getBackupSeqCommon(), nullptr);

    // The access lives as long as its last owner.
    seq.reset();
    EXPECT_TRUE(copy.getDataAccess()->isOpen());
}

TEST(Sequence, ReadBlockCountWithoutRecordSizeKeepsTheBuffer) {
    SeqCommon axis;
    SequenceDataAccess access(0);
    LevelSequence seq(&axis, &access, SeqInfo(), seqtest::levelConverter());
    EXPECT_EQ(seq.setReadBlockCount(64), 0);
    EXPECT_EQ(seq.getReadBlockCount(), 64);
    EXPECT_TRUE(seq.getDataParams()->buffer.empty());

    SequenceDataAccess sized(4);
    LevelSequence sizedSeq(&axis, &sized, SeqInfo(), seqtest::levelConverter());
    EXPECT_EQ(sizedSeq.setReadBlockCount(64), 64);
    EXPECT_EQ(sizedSeq.getDataParams()->buffer.size(), 256u);
}

// Successive edits of one kind over equal ranges fold into the last one.
TEST(Sequence, AddValueEditMergesIntoTheLastEdit) {
    TimeRange a;
    a.add(DateTimeSpan(1), DateTimeSpan(1000));
    TimeRange b;
    b.add(DateTimeSpan(2000), DateTimeSpan(3000));
    const TimeRange none;
    struct Step {
        ValueEdit edit;
        std::vector<ValueEdit> after;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"offsets add up, then cancel",
         {{{a, 0, 3.0}, {{a, 0, 3.0}}}, {{a, 0, 2.0}, {{a, 0, 5.0}}}, {{a, 0, -5.0}, {}}}},
        {"limits keep the lower", {{{a, 1, 80.0}, {{a, 1, 80.0}}}, {{a, 1, 70.0}, {{a, 1, 70.0}}}}},
        {"other kind stays apart",
         {{{a, 0, 3.0}, {{a, 0, 3.0}}}, {{a, 1, 70.0}, {{a, 0, 3.0}, {a, 1, 70.0}}}}},
        {"other ranges stay apart",
         {{{a, 0, 3.0}, {{a, 0, 3.0}}}, {{b, 0, 3.0}, {{a, 0, 3.0}, {b, 0, 3.0}}}}},
        {"void edit stored alone, removed by a merge",
         {{{none, 1, 70.0}, {{none, 1, 70.0}}}, {{none, 1, 60.0}, {}}}},
        {"only the last edit merges",
         {{{a, 0, 1.0}, {{a, 0, 1.0}}},
          {{b, 0, 1.0}, {{a, 0, 1.0}, {b, 0, 1.0}}},
          {{a, 0, 1.0}, {{a, 0, 1.0}, {b, 0, 1.0}, {a, 0, 1.0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeqCommon axis;
        SequenceDataAccess access(4);
        LevelSequence seq(&axis, &access, SeqInfo(), seqtest::levelConverter());
        for (const Step& s : c.steps) {
            seq.addValueEdit(s.edit);
            EXPECT_EQ(std::vector<ValueEdit>(seq.getValueEdits()->begin(), seq.getValueEdits()->end()),
                      s.after);
        }
        seq.addValueEdits({{a, 0, 1.0}, {a, 0, 1.0}});  // appended as they are
        EXPECT_EQ(seq.getValueEdits()->size(), c.steps.back().after.size() + 2);
        seq.clearValueEdits();
        EXPECT_TRUE(seq.copyValueEdits().empty());
    }
}

// The clock-interval results aggregate only over whole 3 s (Ltm3) or 5 s (LTeq, Tm5) blocks.
TEST(Sequence, CheckAgregIntervalOfClockIntervalResults) {
    struct Case {
        std::uint32_t simple;
        std::uint32_t complex;
        std::int64_t factor;
        std::int64_t step;
        bool enabled;
        bool not3s;
        bool not5s;
    };
    const Case cases[] = {
        {8, 0, 3, 1000, true, false, false}, {8, 0, 5, 1000, false, true, false},
        {9, 0, 10, 500, true, false, false}, {10, 0, 10, 500, true, false, false},
        {9, 0, 3, 1000, false, false, true}, {10, 0, 7, 1000, false, false, true},
        {8, 0, 3, 0, true, false, false},    {8, 4, 5, 1000, true, false, false},
        {6, 0, 7, 333, true, false, false},  {8, 0, 30, 100, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.simple << " factor " << c.factor << " step " << c.step);
        SeqInfo info;
        info.resultType.simple_type = c.simple;
        info.resultType.complex_type = c.complex;
        SeqCommon axis;
        SequenceDataAccess access(4);
        LevelSequence seq(&axis, &access, info, seqtest::levelConverter());
        bool not3s = true;
        bool not5s = true;
        EXPECT_EQ(seq.checkAgregInterval(c.factor, DateTimeSpan(c.step), not3s, not5s), c.enabled);
        EXPECT_EQ(not3s, c.not3s);
        EXPECT_EQ(not5s, c.not5s);
    }
}

TEST(Sequence, ExtraType2AndResultType) {
    SeqInfo info;
    info.resultType.simple_type = 6;
    info.resultType.extra_type = 2;
    SeqCommon axis;
    SequenceDataAccess access(4);
    LevelSequence seq(&axis, &access, info, seqtest::levelConverter());
    EXPECT_TRUE(seq.isExtraType2());
    ComplexResultType other = info.resultType;
    EXPECT_TRUE(seq.isResultType(other));
    other.extra_type = 0;
    EXPECT_FALSE(seq.isResultType(other));
}

}  // namespace
