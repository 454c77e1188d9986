#include <gtest/gtest.h>

#include "core/results/MiniSequence.hpp"
#include "core/results/tests/ResultsAdderFixture.hpp"
#include "platform/TempFolder.hpp"

namespace {

using namespace adder_test;

using MergeTest = AdderTest;

std::vector<std::int32_t> ramp(std::int32_t first, std::size_t n) {
    std::vector<std::int32_t> v;
    for (std::size_t i = 0; i < n; ++i)
        v.push_back(first + static_cast<std::int32_t>(i) * 7 - 30);
    return v;
}

// Three files, one adder each as the measurement files' adding functions use them: the second continues
// the first exactly, the third starts after a 5 s pause. One calculated sequence holds every record.
TEST_F(MergeTest, ThreeFilesBecomeOneCalculatedSequenceWithTheHandMadeBytes) {
    const SeqInfo info = levelInfo(SeqInfo::itemLevel, 0, 0);
    LevelFile& a = levelFile(0, ramp(4000, 10), info, 3);
    // Bits 1 to 7 of a stored level word carry nothing a merged record keeps.
    LevelFile& b = levelFile(10000, ramp(5000, 10), info, 0, 0x0E);
    LevelFile& c = levelFile(25000, {-120, 0, 8388607, -8388608}, info, 1);
    const std::wstring names[] = {L"a.trn", L"b.trn", L"c.trn"};
    LevelFile* parts[] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        auto adder = merger(ResultsAdder::mergeEqualMode, dataFolder(), names[i]);
        ASSERT_TRUE(adder->visit(*parts[i]->seq)) << i;
        ASSERT_EQ(adder->addedInfos.size(), i == 0 ? 1u : 0u);
    }

    ASSERT_EQ(results.channelResults.size(), 1u);
    ProfileResults& profile = results.channelResults.front().profileResults.front();
    EXPECT_TRUE(profile.loggerSequences.empty());
    ASSERT_EQ(profile.calcLoggerSequences.size(), 1u);
    CalcSequence<Db100, SeqInfo>& merged = profile.calcLoggerSequences.front();

    // The stored layout of level records, written out by hand: one packed word per record.
    std::vector<char> golden;
    for (std::int32_t v : ramp(4000, 10))
        appendWord(golden, levelWord(v, false));
    for (std::size_t i = 0; i < 10; i += 3)
        golden[i * 4] = 1;  // every third record of the first file was overloaded
    for (std::int32_t v : ramp(5000, 10))
        appendWord(golden, levelWord(v, false));
    for (std::int32_t v : {-120, 0, 8388607, -8388608})
        appendWord(golden, levelWord(v, true));
    EXPECT_EQ(readAllAs<std::vector<char>>(PathFromText(merged.getSeqFile())), golden);
    EXPECT_EQ(PathFromText(merged.getSeqFile()).parent_path(), folder / "data");
    EXPECT_EQ(merged.getRecSize(), 4);

    const SeqInfo& out = *merged.getInfo();
    EXPECT_EQ(out.seqType, SeqInfo::calcItemLevel);
    EXPECT_EQ(out.resSubType, 1);
    EXPECT_EQ(out.resFlags, ResultsAdder::mergedFlags);
    EXPECT_EQ(merged.funcParams.mergeSources, (std::list<std::wstring>{L"a.trn", L"b.trn", L"c.trn"}));

    // The first two files make one run; the third follows after its pause.
    const SeqCommon& axis = *merged.getSeqCommon();
    EXPECT_EQ(axis.getRecsCount(), 24);
    ASSERT_EQ(axis.getPeriodsCount(), 2);
    EXPECT_EQ(axis.getPeriods()[0].recsCount, 20);
    EXPECT_EQ(axis.getPeriods()[0].breakTime.GetTotalMilliseconds(), 5000);
    EXPECT_EQ(axis.getPeriods()[1].startTime.GetTotalMilliseconds(), 25001);
    EXPECT_EQ(axis.getPeriods()[1].startOfs, 80);

    // Read back through the sequence: the records are the files' records.
    Db100 value;
    DateTimeSpan time;
    unsigned char status = 0;
    DateTimeSpan step;
    ASSERT_TRUE(merged.getRecord(21, value, time, status, step));
    EXPECT_EQ(value, Db100::fromRaw(0));
    EXPECT_EQ(status & 1, 1);
    // Merging sets no kind bit.
    EXPECT_FALSE(results.resultsMask.any());
}

TEST_F(MergeTest, DifferentSettingsOrAGapInTimeMakeANewSequence) {
    const SeqInfo info = levelInfo(SeqInfo::profileLevel, 0, -1);
    LevelFile& a = levelFile(0, ramp(1000, 5), info);
    LevelFile& otherStep = levelFile(5000, ramp(1000, 5), info);
    otherStep.settings.measureInfo.bufStep = DateTimeSpan(500);
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(*a.seq));
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(*otherStep.seq));
    auto& list = results.channelResults.front().calcLoggerSequences;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back().getInfo()->resSubType, 2);
    EXPECT_EQ(list.back().getInfo()->seqType, SeqInfo::calcProfileLevel);

    // Combinable settings join in mode 3, and the first sequence is the only candidate.
    LevelFile& combinable = levelFile(5000, ramp(2000, 5), info);
    combinable.settings.measureInfo.bufStep = DateTimeSpan(250);
    ASSERT_TRUE(merger(ResultsAdder::mergeCombinableMode, dataFolder())->visit(*combinable.seq));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().getSeqCommon()->getRecsCount(), 10);
    EXPECT_EQ(fs::file_size(PathFromText(list.front().getSeqFile())), 40u);
}

struct Recorder : ResultsAdderEvents {
    bool confirmMerge(const SeqInfo& incoming, const SeqInfo& existing) override {
        asked.emplace_back(incoming.resSubType, existing.resSubType);
        return true;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;
};

TEST_F(MergeTest, OverlapIsToleratedOnlyWhenAskedAndTimesAreNotExact) {
    const SeqInfo info = levelInfo(SeqInfo::channelLevel, -1, -1);
    struct Case {
        std::int64_t overlapMs;
        bool tolerate;
        bool exact;
        std::size_t sequences;
    };
    for (const Case& c : {Case{1500, true, false, 1}, Case{2500, true, false, 2}, Case{1500, false, false, 2},
                          Case{1500, true, true, 2}}) {
        results.calcLoggerSequences.clear();
        LevelFile& a = levelFile(0, ramp(1000, 10), info);
        LevelFile& b = levelFile(10000 - c.overlapMs, ramp(1000, 3), info);
        // Both files of one instrument setting: the comparison needs equal feature masks.
        a.settings.measureInfo.featuresMask = c.exact ? ResultsAdder::exactTimesFeature : 0;
        b.settings.measureInfo.featuresMask = a.settings.measureInfo.featuresMask;
        Recorder events;
        ASSERT_TRUE(
            merger(ResultsAdder::mergeEqualMode, dataFolder(), L"", c.tolerate, &events)->visit(*a.seq));
        ASSERT_TRUE(
            merger(ResultsAdder::mergeEqualMode, dataFolder(), L"", c.tolerate, &events)->visit(*b.seq));
        ASSERT_EQ(results.calcLoggerSequences.size(), c.sequences) << c.overlapMs;
        // A refused continuation is announced, and the records still go somewhere.
        EXPECT_EQ(events.asked.size(), c.sequences - 1);
        if (c.sequences == 1) {
            const SeqCommon& axis = *results.calcLoggerSequences.front().getSeqCommon();
            EXPECT_EQ(axis.getRecsCount(), 13);
            EXPECT_EQ(axis.getPeriodsCount(), 1);  // no gap: the records follow without a break
        }
    }
}

TEST_F(MergeTest, OneRecordResultsWithinTwoSecondsJoinWithoutABreak) {
    const SeqInfo info = levelInfo(SeqInfo::channelLevel, -1, -1);
    std::list<CalcSequence<Db100, SeqInfo>> list;
    auto adder = merger(ResultsAdder::mergeEqualMode, dataFolder(), L"", true);
    std::vector<std::unique_ptr<SettingsInfo>> starts;
    auto mergeAt = [&](std::int64_t startMs, std::int32_t value) {
        starts.push_back(std::make_unique<SettingsInfo>(reference));
        starts.back()->measureInfo.measureDateTime = DateTime(referenceTime) + DateTimeSpan(startMs);
        SeqInfo one = info;
        one.settingsInfo = starts.back().get();
        MiniSequence<Db100, SeqInfo> mini(Db100::fromRaw(value), one, DateTimeSpan(1000));
        CalcSequence<Db100, SeqInfo>* target = nullptr;
        const bool merged = adder->mergeSequence<Db100, SeqInfo>(mini, list, 1, &info, &target, true);
        EXPECT_TRUE(merged);
        return target;
    };
    CalcSequence<Db100, SeqInfo>* first = mergeAt(0, 10);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getInfo()->resFlags,
              ResultsAdder::mergedFlags | ResultsAdder::derivedFlag | ResultsAdder::oneRecordFlag);
    ASSERT_TRUE(first->sourceSeqInfo.has_value());
    EXPECT_EQ(mergeAt(3000, 20), first);  // 2000 ms after the previous start plus its step: joined
    EXPECT_EQ(mergeAt(6001, 30), first);  // 2001 ms: the gap from the reference start stays
    ASSERT_EQ(list.size(), 1u);
    const SeqCommon& axis = *first->getSeqCommon();
    EXPECT_EQ(axis.getRecsCount(), 3);
    ASSERT_EQ(axis.getPeriodsCount(), 3);
    EXPECT_EQ(axis.getPeriods()[0].breakTime.GetTotalMilliseconds(), 0);
    EXPECT_EQ(axis.getPeriods()[1].breakTime.GetTotalMilliseconds(), 4001);  // 6001 - 2000
    EXPECT_EQ(first->lastMergedMeasDate, DateTime(referenceTime) + DateTimeSpan(6001));
}

// A write that fails part way leaves the container, the adder and the disk as they were.
TEST_F(MergeTest, AFailedWriteAddsNothingAndLeavesNoPartialFile) {
    const SeqInfo info = levelInfo(SeqInfo::itemLevel, 0, 0);
    LevelFile& big = levelFile(0, std::vector<std::int32_t>(20000, 4200), info);
    {
        auto adder = merger(ResultsAdder::mergeEqualMode, dataFolder(), L"big");
        bool added = true;
        {
            FileSizeLimit limit(1000);
            added = adder->visit(*big.seq);
        }
        EXPECT_FALSE(added);
        EXPECT_TRUE(adder->addedInfos.empty());
    }
    EXPECT_TRUE(results.channelResults.front().profileResults.front().calcLoggerSequences.empty());
    EXPECT_EQ(namesIn(folder / "data").size(), 0u);

    // An existing sequence keeps its file length, axis and sources.
    LevelFile& small = levelFile(0, ramp(100, 3), info);
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder(), L"small")->visit(*small.seq));
    auto& merged = results.channelResults.front().profileResults.front().calcLoggerSequences.front();
    const std::vector<char> before = readAllAs<std::vector<char>>(PathFromText(merged.getSeqFile()));
    LevelFile& next = levelFile(3000, std::vector<std::int32_t>(20000, 4200), info);
    bool appended = true;
    {
        FileSizeLimit limit(1000);
        appended = merger(ResultsAdder::mergeEqualMode, dataFolder(), L"next")->visit(*next.seq);
    }
    EXPECT_FALSE(appended);
    EXPECT_EQ(readAllAs<std::vector<char>>(PathFromText(merged.getSeqFile())), before);
    EXPECT_EQ(merged.getSeqCommon()->getRecsCount(), 3);
    EXPECT_EQ(merged.funcParams.mergeSources, std::list<std::wstring>{L"small"});
    EXPECT_EQ(namesIn(folder / "data").size(), 1u);
    // Still readable after the failed append.
    Db100 value;
    DateTimeSpan time;
    unsigned char status = 0;
    DateTimeSpan step;
    ASSERT_TRUE(merged.getRecord(2, value, time, status, step));
    EXPECT_EQ(value, Db100::fromRaw(ramp(100, 3)[2]));
}

// Without a data folder of the caller's the file goes to the private temporary folder and leaves with
// the last copy of its sequence, never into the working folder.
TEST_F(MergeTest, WithoutADataFolderTheFileIsPrivateAndGoesWithItsSequence) {
    const SeqInfo info = levelInfo(SeqInfo::channelLevel, -1, -1);
    LevelFile& a = levelFile(0, ramp(1000, 4), info);
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, L"")->visit(*a.seq));
    const fs::path file = PathFromText(results.calcLoggerSequences.front().getSeqFile());
    EXPECT_EQ(file.parent_path(), vm::platform::privateTempDir());
    EXPECT_TRUE(fs::exists(file));
    results.calcLoggerSequences.clear();
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(MergeTest, ANewSequenceFromAnEarlierFileMovesTheContainerNotItself) {
    // Something already held counts from the reference start.
    const SeqInfo info = levelInfo(SeqInfo::channelLevel, -1, -1);
    LevelFile& held = levelFile(0, ramp(1000, 2), info);
    ASSERT_TRUE(ResultsAdder(results, nullptr, &reference, L"", ResultsAdder::storeMode).visit(*held.seq));
    LevelFile& early = levelFile(-90000, ramp(1000, 2), levelInfo(SeqInfo::channelLevel, -1, -1));
    early.seq->getInfo()->resultType = ComplexResultType(3, 0, 0);
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(*early.seq));
    EXPECT_EQ(reference.measureInfo.measureDateTime, DateTime(referenceTime) + DateTimeSpan(-90000));
    EXPECT_EQ(results.loggerSequences.front().getSeqCommon()->getStartTime().GetTotalMilliseconds(), 90001);
    EXPECT_EQ(results.calcLoggerSequences.front().getSeqCommon()->getStartTime().GetTotalMilliseconds(), 1);
}

}  // namespace

namespace {

using namespace adder_test;

// A level that is one field of a wider record (offset 4 of 8 bytes) is merged as its own packed word; a
// record file that ends before its axis does is a failed merge that leaves nothing behind.
TEST_F(MergeTest, LevelsInsideWiderRecordsAndShortFiles) {
    std::vector<char> bytes;
    for (std::int32_t v : {100, -200, 300}) {
        appendWord(bytes, 0xDEADBEEF);
        appendWord(bytes, levelWord(v, v < 0) | 0x40);
    }
    const fs::path path = folder / "src" / "wide";
    vm::testsupport::writeFile(path, bytes);
    SettingsInfo settings = reference;
    auto run = [&](std::int64_t records) {
        SeqCommon axis;
        axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, records, 0, DateTimeSpan(0)));
        SequenceDataAccess access(8);
        EXPECT_TRUE(access.open(PathToText(path), 8));
        SeqInfo info = levelInfo(SeqInfo::channelLevel, -1, -1);
        info.settingsInfo = &settings;
        Sequence<Db100, SeqInfo> seq(&axis, &access, info, std::make_shared<SeqBinFile_LoggerSeqConvFunc>(4));
        return merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(seq);
    };
    EXPECT_FALSE(run(4));
    EXPECT_TRUE(results.calcLoggerSequences.empty());
    EXPECT_EQ(namesIn(folder / "data").size(), 0u);

    ASSERT_TRUE(run(3));
    std::vector<char> golden;
    for (std::int32_t v : {100, -200, 300})
        appendWord(golden, levelWord(v, v < 0));
    EXPECT_EQ(readAllAs<std::vector<char>>(PathFromText(results.calcLoggerSequences.front().getSeqFile())),
              golden);
}

}  // namespace

namespace {

using namespace adder_test;
using MergeWindowTest = AdderTest;

// A merge with a window registers the target's last period in the container's merged sequence, lengthened
// back to the window's length; without a window nothing is registered.
TEST_F(MergeWindowTest, AWindowRegistersTheTargetLengthenedToIt) {
    const SeqInfo info = levelInfo(SeqInfo::itemLevel, 0, 0);
    LevelFile& plain = levelFile(0, {4000, 4100}, info);
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(*plain.seq));
    EXPECT_TRUE(results.mergedSequences.empty());

    Results windowed;
    LevelFile& later = levelFile(10000, {5000, 5100, 5200}, levelInfo(SeqInfo::itemLevel, 0, 1));
    ResultsAdder adder(windowed, &reference, dataFolder(), SettingsCompareParams(),
                       ResultsAdder::MergeWindow{DateTime(referenceTime), DateTimeSpan(8000)}, L"later.trn",
                       false, TrpMergingOptions(), ResultsAdder::mergeEqualMode, nullptr);
    ASSERT_TRUE(adder.visit(*later.seq));
    ASSERT_EQ(windowed.mergedSequences.size(), 1u);
    const MergedSequence& merged = windowed.mergedSequences.front();
    EXPECT_EQ(merged.getInfo()->seqType, 5);
    EXPECT_EQ(merged.getInfo()->resultType, ComplexResultType(98, 0, 0));
    EXPECT_EQ(merged.getInfo()->mask, 3u);
    EXPECT_TRUE(adder.addedInfos.count(*merged.getInfo()) == 1);
    // Three records of 1 s from 10 s on, lengthened back by whole steps to the 8 s window.
    const SeqPeriod& period = merged.getSeqCommon()->getPeriods().back();
    EXPECT_EQ(period.recsCount, 8);
    EXPECT_EQ(period.startTime, DateTimeSpan(5001));
    ASSERT_EQ(merged.mergedResults.size(), 8u);
    EXPECT_EQ(merged.mergedResults.front().filename, L"later.trn");
}

}  // namespace
