#include "core/results/ResultsAdder.hpp"

#include <gtest/gtest.h>

#include "core/engine/FuncParams.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqPeriod.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

constexpr std::int64_t referenceTime = 1700000000;

SeqInfo containerInfo(std::int32_t seqType, std::int32_t simple, std::int32_t subType = -1) {
    SeqInfo info;
    info.seqType = seqType;
    info.resultType = ComplexResultType(simple, 0, 0);
    info.resSubType = subType;
    return info;
}

struct AdderFixture : ::testing::Test {
    AdderFixture() { settings.measureInfo.measureDateTime = DateTime(referenceTime); }
    SettingsInfo settings;
    Results results;
    ResultsAdder adder{results, nullptr, &settings, L"", ResultsAdder::documentMode};
};

using ResultsAdderTest = AdderFixture;

TEST(ResultsAdderKinds, OctaveStatKindBitByBandwidth) {
    struct Case {
        std::int32_t complexType;
        int plain;
        int calculated;
    };
    const Case cases[] = {{4, 398, 653},  {11, 398, 653}, {7, 399, 654},  {14, 399, 654}, {28, 400, 655},
                          {31, 400, 655}, {33, 401, 656}, {36, 401, 656}, {20, 767, 767}, {32, 767, 767}};
    for (const Case& c : cases) {
        const ComplexResultType kind(0, c.complexType, 0);
        EXPECT_EQ(octaveStatKindBit(kind, false), c.plain) << c.complexType;
        EXPECT_EQ(octaveStatKindBit(kind, true), c.calculated) << c.complexType;
    }
}

TEST(ResultsAdderKinds, ListAtRefusesPositionsOutsideTheList) {
    std::list<int> list{7, 8};
    EXPECT_EQ(ListAt(list, 1), 8);
    EXPECT_THROW(ListAt(list, 2), std::out_of_range);
    EXPECT_THROW(ListAt(list, -1), std::out_of_range);
}

TEST_F(ResultsAdderTest, PlainObjectIsRefusedTheSecondTime) {
    RT60Results rt60(containerInfo(SeqInfo::channelLevel, 3));
    ASSERT_NE(adder.addToList(rt60, results.avgRT60ChanResults, false, 300), nullptr);
    EXPECT_EQ(adder.addToList(rt60, results.avgRT60ChanResults, false, 300), nullptr);
    EXPECT_EQ(results.avgRT60ChanResults.size(), 1u);
    EXPECT_EQ(adder.addedInfos.size(), 1u);
    EXPECT_TRUE(results.resultsMask.test(300));
}

TEST_F(ResultsAdderTest, CalculatedObjectIsRenumberedAndTheCallersCopyKeepsItsNumber) {
    std::list<CalcResult<OctaveResults>>& list = results.calcOctaveResultsList;
    // Another kind with a larger number must not count.
    CalcResult<OctaveResults> other(OctaveResults(containerInfo(SeqInfo::calcChannelLevel, 9, 40)),
                                    FuncParams());
    ASSERT_NE(adder.addToList(other, list, true, 767), nullptr);

    CalcResult<OctaveResults> calc(OctaveResults(containerInfo(SeqInfo::calcChannelLevel, 5, 2)),
                                   FuncParams());
    CalcResult<OctaveResults>* first = adder.addToList(calc, list, true, 767);
    CalcResult<OctaveResults>* second = adder.addToList(calc, list, true, 767);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getInfo()->resSubType, 2);
    EXPECT_EQ(second->getInfo()->resSubType, 3);
    EXPECT_EQ(calc.getInfo()->resSubType, 2);
    EXPECT_EQ(adder.addedInfos.size(), 3u);
    EXPECT_EQ(adder.lastAddedInfo, *second->getInfo());
    // 767 names no kind: no bit at all.
    EXPECT_FALSE(results.resultsMask.any());
}

TEST_F(ResultsAdderTest, ProfileWithoutChannelIsRefusedAndNoneNeedsNothing) {
    SeqInfo info = containerInfo(SeqInfo::itemLevel, 1);
    info.chan = -1;
    info.prof = 0;
    EXPECT_FALSE(adder.ensureChannelAndProfile(info));
    info.prof = -1;
    EXPECT_TRUE(adder.ensureChannelAndProfile(info));
}

// A template so that the check compiles before the container has a channel list.
template <class R>
void checkChannelNumbering(R& results, ResultsAdder& adder) {
    if constexpr (!requires { results.channelResults; }) {
        GTEST_SKIP() << "container without a channel list";
    } else {
        SeqInfo info = containerInfo(SeqInfo::itemLevel, 1);
        info.chan = 2;
        info.prof = 1;
        ASSERT_TRUE(adder.ensureChannelAndProfile(info));
        ASSERT_EQ(results.channelResults.size(), 3u);
        EXPECT_EQ(results.channelResults.back().channelNo, 3);
        const auto& profiles = results.channelResults.back().profileResults;
        ASSERT_EQ(profiles.size(), 2u);
        EXPECT_EQ(profiles.front().profileNo, 1);
        EXPECT_EQ(profiles.back().profileNo, 2);
        EXPECT_EQ(profiles.back().channelNo, 3);

        results.channelResults.back().channelNo = 5;
        info.chan = 3;
        info.prof = -1;
        ASSERT_TRUE(adder.ensureChannelAndProfile(info));
        EXPECT_EQ(results.channelResults.back().channelNo, 6);
    }
}

TEST_F(ResultsAdderTest, ChannelsAndProfilesAreAppendedNumberedAfterTheLast) {
    checkChannelNumbering(results, adder);
}

TEST_F(ResultsAdderTest, ContinuityHonoursTheOverlapTolerance) {
    // Existing sequence: eleven 1 s records; it ends at the reference start + its last record time.
    SeqCommon axis;
    ASSERT_TRUE(axis.addPeriod(SeqPeriod(DateTimeSpan(0), DateTimeSpan(1000), 0, 11, 0, DateTimeSpan(0))));
    SettingsInfo existingFile;
    existingFile.measureInfo.measureDateTime = DateTime(referenceTime);
    SeqInfo existing = containerInfo(SeqInfo::calcChannelLevel, 1);
    existing.settingsInfo = &existingFile;

    struct Case {
        std::int64_t startMs;  // incoming start relative to the existing sequence's end
        bool tolerate;
        bool exact;
        bool continues;
        std::int64_t overlapMs;
    };
    const Case cases[] = {
        {2000, false, false, true, 0},       {0, false, false, true, 0},
        {-1500, false, false, false, -1500}, {-1500, true, false, true, -1500},
        {-2500, true, false, false, -2500},  {-1500, true, true, false, -1500},
    };
    const DateTimeSpan last = lastRecordTimeOrZero(axis);
    ASSERT_GT(last.GetTotalMilliseconds(), 9000);
    for (const Case& c : cases) {
        SettingsInfo incomingFile;
        incomingFile.measureInfo.measureDateTime = DateTime(referenceTime) + last + DateTimeSpan(c.startMs);
        incomingFile.measureInfo.featuresMask = c.exact ? ResultsAdder::exactTimesFeature : 0;
        SeqInfo incoming = containerInfo(SeqInfo::channelLevel, 1);
        incoming.settingsInfo = &incomingFile;
        adder.tolerateOverlap = c.tolerate;
        DateTimeSpan overlap(99);
        EXPECT_EQ(adder.continuesAfter(existing, axis, incoming, overlap), c.continues) << c.startMs;
        EXPECT_EQ(overlap.GetTotalMilliseconds(), c.overlapMs) << c.startMs;
    }
}

TEST(ResultsAdderKinds, EmptyAxisEndsAtItsStart) {
    EXPECT_EQ(lastRecordTimeOrZero(SeqCommon()).GetTotalMilliseconds(), 0);
}

}  // namespace
