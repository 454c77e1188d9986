#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/base/PathText.hpp"
#include "core/engine/CalcSequence.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"
#include "platform/TempFolder.hpp"

namespace {

using seqtest::LevelLogger;
using seqtest::levelOf;
using seqtest::LevelRun;
using CalcLevels = CalcSequence<Db100, SeqInfo>;

SeqInfo calcInfo(std::int32_t simpleType, std::int32_t extraType = 0) {
    SeqInfo info;
    info.seqType = SeqInfo::calcChannelLevel;
    info.resultType = ComplexResultType(simpleType, 0, extraType);
    return info;
}

CalcLevels makeSequence(const SeqCommon& axis, const SeqInfo& info, const FuncParams& params = FuncParams()) {
    return CalcLevels(std::make_shared<SeqCommon>(axis), info, seqtest::levelConverter(),
                      std::make_shared<SequenceDataAccess>(0), params);
}

// Over the logger's file, which the logger owns.
CalcLevels openOn(const LevelLogger& logger, const SeqInfo& info, const FuncParams& params = FuncParams()) {
    CalcLevels seq = makeSequence(logger.axis, info, params);
    EXPECT_TRUE(seq.openSeqFile(PathToText(logger.file.path()), 4, false));
    return seq;
}

Db100 readLevel(CalcLevels& seq, std::int64_t index) {
    Db100 level;
    DateTimeSpan tick;
    DateTimeSpan step;
    unsigned char status = 0;
    EXPECT_TRUE(seq.getRecord(index, level, tick, status, step));
    return level;
}

constexpr std::array<LevelRun, 2> twoRuns = {LevelRun{5, 100, 1000}, LevelRun{4, 100, 0}};

TEST(CalcSequenceFile, TemporaryFileGoesWithTheLastCopyOnly) {
    std::filesystem::path file;
    {
        CalcLevels first = makeSequence(SeqCommon(), calcInfo(2));
        ASSERT_TRUE(first.createTempSeqFile(4));
        file = PathFromText(first.getSeqFile());
        EXPECT_EQ(file.parent_path(), vm::platform::privateTempDir());
        EXPECT_TRUE(first.isDeleteOnDestroy());
        {
            std::optional<CalcLevels> copy(std::in_place, first);
            EXPECT_EQ(copy->getSeqFile(), first.getSeqFile());
            EXPECT_EQ(copy->getDataAccessPtr(), first.getDataAccessPtr());
            copy.reset();
            EXPECT_TRUE(std::filesystem::exists(file)) << "a copy went, the original still holds the file";
        }
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(CalcSequenceFile, ReleasingTheDeleterKeepsTheFile) {
    std::filesystem::path file;
    {
        CalcLevels seq = makeSequence(SeqCommon(), calcInfo(2));
        ASSERT_TRUE(seq.createTempSeqFile(4));
        file = PathFromText(seq.getSeqFile());
        EXPECT_TRUE(seq.setDeleteOnDestroy(false));
        EXPECT_FALSE(seq.isDeleteOnDestroy());
    }
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);

    // Moving to a permanent file lets the temporary one go with its deleter.
    const std::filesystem::path permanent = vm::platform::uniqueTempPath("kept", ".bin");
    {
        CalcLevels seq = makeSequence(SeqCommon(), calcInfo(2));
        ASSERT_TRUE(seq.createTempSeqFile(4));
        file = PathFromText(seq.getSeqFile());
        ASSERT_TRUE(seq.openSeqFile(PathToText(permanent), 4, false));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_TRUE(std::filesystem::exists(permanent));
    std::filesystem::remove(permanent);
}

TEST(CalcSequenceFile, FailedOpenChangesNothingAndKeepsReading) {
    const LevelLogger logger(twoRuns);
    CalcLevels seq = openOn(logger, calcInfo(2));
    const std::wstring path = seq.getSeqFile();

    EXPECT_FALSE(seq.openSeqFile(path + L".missing", 8, true));
    EXPECT_EQ(seq.getSeqFile(), path);
    EXPECT_EQ(seq.getRecSize(), 4);
    EXPECT_FALSE(seq.isDeleteOnDestroy());
    EXPECT_EQ(readLevel(seq, 3), levelOf(3)) << "the file attached before must still be open";

    CalcLevels fresh = makeSequence(SeqCommon(), calcInfo(2));
    EXPECT_FALSE(fresh.setDeleteOnDestroy(true)) << "no file to delete";
    EXPECT_FALSE(fresh.isDeleteOnDestroy());
}

TEST(CalcSequenceAxis, SavedAxisIsRestoredOnce) {
    const LevelLogger logger(twoRuns);
    CalcLevels seq = openOn(logger, calcInfo(2));
    ASSERT_TRUE(seq.saveOrgSeqCommon());
    EXPECT_FALSE(seq.saveOrgSeqCommon());
    ASSERT_NE(seq.getBackupSeqCommon(), nullptr);
    EXPECT_EQ(*seq.getBackupSeqCommon(), logger.axis);
    EXPECT_FALSE(seq.setBackupSeqCommon(nullptr)) << "no outside reference axis";

    seq.getTimeAxis()->removeLastPeriod();
    ASSERT_NE(*seq.getTimeAxis(), logger.axis);
    seq.restoreOrgSeqCommon();
    EXPECT_EQ(*seq.getTimeAxis(), logger.axis);
    EXPECT_EQ(seq.getBackupSeqCommon(), nullptr);
    EXPECT_EQ(seq.getOrgSeqCommon(), nullptr);
    EXPECT_TRUE(seq.saveOrgSeqCommon()) << "saving works again after a restore";
}

TEST(CalcSequenceAxis, RemoveLastSpanCutsAxisAndFile) {
    const LevelLogger logger(twoRuns);
    CalcLevels seq = openOn(logger, calcInfo(2));
    EXPECT_EQ(seq.removeLastSpan(DateTimeSpan(200)), 2);
    EXPECT_EQ(seq.getTimeAxis()->getRecsCount(), 7);
    EXPECT_EQ(std::filesystem::file_size(logger.file.path()), 7u * 4u);
    EXPECT_FALSE(seq.getTimeAxis()->checkInvariants().has_value());
    EXPECT_EQ(readLevel(seq, 6), levelOf(6));

    // The rest of the second run and the pause before it go; the first run is left whole.
    EXPECT_EQ(seq.removeLastSpan(DateTimeSpan(1200)), 2);
    EXPECT_EQ(seq.getTimeAxis()->getRecsCount(), 5);
    EXPECT_EQ(seq.getTimeAxis()->getDuration(), DateTimeSpan(500));

    EXPECT_EQ(seq.removeLastSpan(DateTimeSpan(1000000)), 5);
    EXPECT_EQ(seq.getTimeAxis()->getRecsCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(logger.file.path()), 0u);
    EXPECT_EQ(seq.removeLastSpan(DateTimeSpan(100)), 0);
}

Db100 maxOf(std::int64_t first, std::int64_t last) {
    Db100 m = levelOf(first);
    for (std::int64_t i = first; i <= last; ++i)
        m = std::max(m, levelOf(i), [](Db100 a, Db100 b) { return a.db100 < b.db100; });
    return m;
}

TEST(CalcSequenceTotal, RunAroundTheTimeOrTheWholeSequence) {
    const LevelLogger logger(twoRuns);  // records 0-4 on 1..500, pause, records 5-8 on 1501..1900
    struct Case {
        std::int32_t kind;
        std::int32_t extra;
        bool cumulate;
        std::int64_t time;
        std::optional<Db100> expected;
    };
    const Case cases[] = {
        {2, 0, false, 250, maxOf(0, 4)},    // aggregated (peak) over the first run only
        {2, 0, false, 1700, maxOf(5, 8)},   // the second run
        {2, 0, false, 900, maxOf(0, 4)},    // in the pause after the first run: still its run
        {2, 0, true, 250, maxOf(0, 8)},     // cumulated: every record
        {4, 0, false, 250, levelOf(4)},     // last record of the run
        {4, 0, true, 250, levelOf(8)},      // last record of the sequence
        {9, 0, false, 250, levelOf(8)},     // kind 9 always takes the last record
        {2, 1, false, 250, std::nullopt},   // running kinds have no total
        {5, 0, false, 250, std::nullopt},   // a kind of neither group
        {2, 0, false, 5000, std::nullopt},  // no period holds the time
    };
    for (const Case& c : cases) {
        FuncParams params;
        params.bCumulate = c.cumulate;
        CalcLevels seq = openOn(logger, calcInfo(c.kind, c.extra), params);
        Db100 got = Db100::fromRaw(-1);
        const bool ok = seq.getTotalResult(DateTimeSpan(c.time), got);
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " time " << c.time);
        ASSERT_EQ(ok, c.expected.has_value());
        if (ok) {
            EXPECT_EQ(got, *c.expected);
        }
    }
}

TEST(CalcSequenceAggregation, BlocksStayWithinTheCalculationInterval) {
    FuncParams params;
    params.interval = DateTimeSpan(1000);
    const LevelLogger logger(twoRuns);
    CalcLevels running = openOn(logger, calcInfo(11, 1), params);
    bool not3s = false;
    bool not5s = false;
    EXPECT_TRUE(running.checkAgregInterval(10, DateTimeSpan(100), not3s, not5s));
    EXPECT_FALSE(running.checkAgregInterval(11, DateTimeSpan(100), not3s, not5s));

    // Without an interval, or for a kind that is not running, block lengths are the base's business.
    CalcLevels noInterval = openOn(logger, calcInfo(11, 1));
    const bool baseAnswer = noInterval.checkAgregInterval(10, DateTimeSpan(100), not3s, not5s);
    EXPECT_EQ(noInterval.checkAgregInterval(11, DateTimeSpan(100), not3s, not5s), baseAnswer);
    CalcLevels notRunning = openOn(logger, calcInfo(11, 0), params);
    const bool plainAnswer = notRunning.checkAgregInterval(10, DateTimeSpan(100), not3s, not5s);
    EXPECT_EQ(notRunning.checkAgregInterval(11, DateTimeSpan(100), not3s, not5s), plainAnswer);

    CalcLevels dose = openOn(logger, calcInfo(24));
    EXPECT_FALSE(dose.isExtraType2());
    params.loggerDoseCalcSourceSeqInfo = SeqInfo();
    CalcLevels doseFromLogger = openOn(logger, calcInfo(24), params);
    EXPECT_TRUE(doseFromLogger.isExtraType2());
}

}  // namespace
