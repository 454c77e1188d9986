#include <gtest/gtest.h>

#include "core/results/MiniSequence.hpp"
#include "core/results/tests/ResultsAdderFixture.hpp"

namespace {

using namespace adder_test;

using SequenceOpsTest = AdderTest;

template <class I>
I derivedInfo(const SeqInfo& base) {
    I info;
    static_cast<SeqInfo&>(info) = base;
    return info;
}

// A measured sequence with no records over its own axis.
template <class R, class I>
struct Measured {
    explicit Measured(const I& info) : seq(&axis, &access, info, nullptr) {}
    SeqCommon axis;
    SequenceDataAccess access{0};
    Sequence<R, I> seq;
};

template <class R, class I>
CalcSequence<R, I> calculated(const I& info) {
    return CalcSequence<R, I>(std::make_shared<SeqCommon>(), info, nullptr,
                              std::make_shared<SequenceDataAccess>(0), FuncParams());
}

TEST_F(SequenceOpsTest, AMeasuredSequenceIsStoredOnceAndACalculatedOneAgainUnderTheNextNumber) {
    ResultsAdder adder(results, nullptr, &reference, L"", ResultsAdder::documentMode);
    const auto info = derivedInfo<HistogramSeqInfo>(levelInfo(SeqInfo::itemLevel, 0, 0));
    Measured<HistogramResults, HistogramSeqInfo> measured(info);
    EXPECT_TRUE(adder.visit(measured.seq));
    EXPECT_FALSE(adder.visit(measured.seq));
    ProfileResults& profile = results.channelResults.front().profileResults.front();
    EXPECT_EQ(profile.histogramSequences.size(), 1u);

    auto calcInfo = derivedInfo<HistogramSeqInfo>(levelInfo(SeqInfo::calcItemLevel, 0, 0));
    calcInfo.resSubType = 4;
    auto calc = calculated<HistogramResults>(calcInfo);
    EXPECT_TRUE(adder.visit(calc));
    EXPECT_TRUE(adder.visit(calc));
    ASSERT_EQ(profile.calcHistogramSequences.size(), 2u);
    EXPECT_EQ(profile.calcHistogramSequences.back().getInfo()->resSubType, 5);
    EXPECT_EQ(calc.getInfo()->resSubType, 4);
    EXPECT_EQ(adder.addedInfos.size(), 3u);
}

TEST_F(SequenceOpsTest, LevelsAreMadeAndBitsSetOnTheLevelAndAbove) {
    results.channelResults.emplace_back(&reference, 1);
    ResultsAdder adder(results, nullptr, &reference, L"", ResultsAdder::storeMode);
    Measured<StatResults, StatSeqInfo> stat(derivedInfo<StatSeqInfo>(levelInfo(SeqInfo::itemLevel, 2, 1)));
    ASSERT_TRUE(adder.visit(stat.seq));
    ASSERT_EQ(results.channelResults.size(), 3u);
    const ChannelResults& channel = results.channelResults.back();
    ASSERT_EQ(channel.profileResults.size(), 2u);
    EXPECT_TRUE(channel.profileResults.back().resultsMask.test(392));
    EXPECT_FALSE(channel.profileResults.front().resultsMask.test(392));
    EXPECT_TRUE(channel.resultsMask.test(392));
    EXPECT_TRUE(results.resultsMask.test(392));
    EXPECT_FALSE(results.channelResults.front().resultsMask.test(392));

    // A double sequence of the whole measurement has no place: refused, nothing changes.
    Measured<double, SeqInfo> whole(levelInfo(SeqInfo::calcChannelLevel, 0, -1));
    EXPECT_FALSE(adder.visit(whole.seq));
    EXPECT_EQ(adder.addedInfos.size(), 1u);

    // A calculated level sequence of the whole measurement needs no channel.
    Results empty;
    ResultsAdder document(empty, nullptr, &reference, L"", ResultsAdder::documentMode);
    auto calc = calculated<Db100>(levelInfo(SeqInfo::channelLevel, -1, -1));
    ASSERT_TRUE(document.visit(calc));
    EXPECT_EQ(empty.calcLoggerSequences.size(), 1u);
    EXPECT_TRUE(empty.channelResults.empty());
    EXPECT_TRUE(empty.resultsMask.test(640));
    EXPECT_EQ(empty.resultsMask.count(), 1u);

    // A profile without a channel is refused before anything is made.
    Measured<Db100, SeqInfo> orphan(levelInfo(SeqInfo::itemLevel, -1, 0));
    EXPECT_FALSE(document.visit(orphan.seq));
    // A channel-level sequence without a channel position cannot be looked up.
    Measured<Db100, SeqInfo> noChannel(levelInfo(SeqInfo::profileLevel, -1, -1));
    EXPECT_THROW(document.visit(noChannel.seq), std::out_of_range);
}

TEST_F(SequenceOpsTest, ModeZeroCopiesProfileDoublesIntoNewFilesButStoresChannelDoublesThemselves) {
    ResultsAdder adder(results, nullptr, &reference, dataFolder(), ResultsAdder::storeMode);
    auto onChannel = calculated<double>(levelInfo(SeqInfo::calcProfileLevel, 0, -1));
    auto onProfile = calculated<double>(levelInfo(SeqInfo::calcItemLevel, 0, 0));
    ASSERT_TRUE(adder.visit(onChannel));
    ASSERT_TRUE(adder.visit(onProfile));
    const ChannelResults& channel = results.channelResults.front();
    ASSERT_EQ(channel.calcDoubleSequences.size(), 1u);
    EXPECT_TRUE(channel.calcDoubleSequences.front().getSeqFile().empty());
    const auto& copies = channel.profileResults.front().calcDoubleSequences;
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(PathFromText(copies.front().getSeqFile()).parent_path(), folder / "data");
    EXPECT_TRUE(results.resultsMask.test(640));
}

// The merge sizes new records from the kind: statistics by their entries, doubles as three words.
TEST_F(SequenceOpsTest, MergesAreToldTheValuesPerRecordOfTheirKind) {
    auto stat = derivedInfo<StatSeqInfo>(levelInfo(SeqInfo::itemLevel, 0, 0));
    stat.statInfo.statN = {1, 5, 10, 50, 90, 95, 99};
    Measured<StatResults, StatSeqInfo> statSeq(stat);
    ASSERT_TRUE(merger(ResultsAdder::mergeCombinableMode, dataFolder())->visit(statSeq.seq));
    ProfileResults& profile = results.channelResults.front().profileResults.front();
    ASSERT_EQ(profile.calcStatSequences.size(), 1u);
    EXPECT_EQ(profile.calcStatSequences.front().getRecSize(), 28);

    Measured<double, SeqInfo> onChannel(levelInfo(SeqInfo::profileLevel, 0, -1));
    Measured<double, SeqInfo> onProfile(levelInfo(SeqInfo::itemLevel, 0, 0));
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(onChannel.seq));
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(onProfile.seq));
    EXPECT_EQ(results.channelResults.front().calcDoubleSequences.front().getRecSize(), 12);
    EXPECT_EQ(profile.calcDoubleSequences.front().getRecSize(), 12);
    EXPECT_FALSE(results.resultsMask.any());
}

TEST_F(SequenceOpsTest, ModeOneAlignsAFileThatStartedEarlierByMovingTheContainer) {
    const SeqInfo info = levelInfo(SeqInfo::profileLevel, 0, -1);
    LevelFile& held = levelFile(0, {1, 2}, info);
    ASSERT_TRUE(
        ResultsAdder(results, nullptr, &reference, L"", ResultsAdder::storeAlignedMode).visit(*held.seq));

    SeqInfo otherKind = info;
    otherKind.resultType = ComplexResultType(3, 0, 0);
    LevelFile& early = levelFile(-90000, {3, 4}, otherKind);
    early.settings.measureInfo.featuresMask = ResultsAdder::exactTimesFeature;
    ASSERT_TRUE(
        ResultsAdder(results, nullptr, &reference, L"", ResultsAdder::storeAlignedMode).visit(*early.seq));
    EXPECT_EQ(reference.measureInfo.measureDateTime, early.settings.measureInfo.measureDateTime);
    EXPECT_TRUE(reference.measureInfo.hasFeature(ResultsAdder::exactTimesFeature));
    const auto& list = results.channelResults.front().loggerSequences;
    EXPECT_EQ(list.front().getSeqCommon()->getStartTime().GetTotalMilliseconds(), 90001);
    EXPECT_EQ(list.back().getSeqCommon()->getStartTime().GetTotalMilliseconds(), 1);
}

TEST_F(SequenceOpsTest, ALaterFileIsMovedAndItsStartRewrittenUnlessKept) {
    const SeqInfo info = levelInfo(SeqInfo::profileLevel, 0, -1);
    LevelFile& late = levelFile(5000, {1}, info);
    const DateTime ownStart = late.settings.measureInfo.measureDateTime;
    ResultsAdder adder(results, nullptr, &reference, L"", ResultsAdder::storeAlignedMode);

    SeqCommon kept(*late.axis);
    EXPECT_EQ(adder.alignStart(&late.settings.measureInfo, kept, true, false, false).GetTotalMilliseconds(),
              5000);
    EXPECT_EQ(kept.getStartTime().GetTotalMilliseconds(), 5001);
    EXPECT_EQ(late.settings.measureInfo.measureDateTime, ownStart);
    EXPECT_FALSE(late.settings.measureInfo.realMeasDateTime.has_value());

    ASSERT_TRUE(adder.visit(*late.seq));
    EXPECT_EQ(late.axis->getStartTime().GetTotalMilliseconds(), 5001);
    EXPECT_EQ(late.settings.measureInfo.realMeasDateTime, ownStart);
    EXPECT_EQ(late.settings.measureInfo.measureDateTime, reference.measureInfo.measureDateTime);
    EXPECT_EQ(reference.measureInfo.measureDateTime, DateTime(referenceTime));
}

// A one-record sequence lends its record from itself; storing it would keep a sequence that reads a record
// gone with it. Its records are only ever merged.
TEST_F(SequenceOpsTest, OneRecordSequencesAreNotStoredThemselves) {
    const SeqInfo info = levelInfo(SeqInfo::profileLevel, 0, -1);
    MiniSequence<Db100, SeqInfo> mini(Db100::fromRaw(4200), info, DateTimeSpan(1000));
    EXPECT_FALSE(ResultsAdder(results, nullptr, &reference, L"", ResultsAdder::storeMode).visit(mini));
    EXPECT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(mini));
    ASSERT_EQ(results.channelResults.size(), 1u);
    EXPECT_TRUE(results.channelResults.front().loggerSequences.empty());
    EXPECT_EQ(results.channelResults.front().calcLoggerSequences.size(), 1u);
}

TEST(ResultsAdderSettings, EqualSettingsAlsoNeedTheSameLoggerStep) {
    SettingsInfo a;
    a.measureInfo.bufStep = DateTimeSpan(1000);
    SettingsInfo b = a;
    const SettingsCompareUserParamsWithLoggerStep compare{SettingsCompareParams()};
    EXPECT_TRUE(compare.compare(a, b));
    b.measureInfo.bufStep = DateTimeSpan(100);
    EXPECT_FALSE(compare.compare(a, b));
    EXPECT_TRUE(
        static_cast<const SettingsCompareUserParams&>(compare).SettingsCompareUserParams::compare(a, b));
    b.measureInfo.deviceFunction = a.measureInfo.deviceFunction + 1;
    EXPECT_FALSE(compare.SettingsCompareUserParams::compare(a, b));

    Results results;
    const ResultsAdder adder(results, &a, L"", SettingsCompareParams(), std::nullopt, L"src", true,
                             TrpMergingOptions(), ResultsAdder::mergeEqualMode, nullptr);
    ASSERT_NE(adder.settingsComparator, nullptr);
    EXPECT_EQ(adder.sourceFile, nullptr);
    EXPECT_TRUE(adder.tolerateOverlap);
    EXPECT_EQ(adder.mergingOptions.slmMask, 0x7FFFFFu);
}

}  // namespace
