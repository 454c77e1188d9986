// Marker sequences in the merging modes: the first of a marker becomes the container's calculated marker
// sequence, later files' periods of the same marker join it.

#include <gtest/gtest.h>

#include <vector>

#include "core/results/tests/ResultsAdderFixture.hpp"

namespace {

using namespace adder_test;

class MarkerJoinTest : public AdderTest {
protected:
    // Marker `number` of a file that starts `startMs` after the reference start, over `spans`.
    MarkerSequence& marker(std::int32_t number, std::int64_t startMs,
                           const std::vector<DateTimeSpan>& spans) {
        auto& settings = starts.emplace_back(std::make_unique<SettingsInfo>(reference));
        settings->measureInfo.measureDateTime = DateTime(referenceTime) + DateTimeSpan(startMs);
        return *markers.emplace_back(std::make_unique<MarkerSequence>(MarkerInfo(number, 0, spans), nullptr,
                                                                      settings.get(), false, false));
    }
    std::vector<DateTimeSpan> periodsOf(const MarkerSequence& seq) const {
        return {seq.marker().begin(), seq.marker().end()};
    }

    std::vector<std::unique_ptr<SettingsInfo>> starts;
    std::vector<std::unique_ptr<MarkerSequence>> markers;
};

TEST_F(MarkerJoinTest, ALaterFilesPeriodsJoinTheMarkerOfTheSameNumber) {
    MarkerSequence& first = marker(1, 0, {DateTimeSpan(1000), DateTimeSpan(2999)});
    auto adder = merger(ResultsAdder::mergeEqualMode, dataFolder());
    ASSERT_TRUE(adder->visit(first));
    ASSERT_EQ(results.markerSequences.size(), 1u);
    MarkerSequence& joined = results.markerSequences.front();
    EXPECT_EQ(joined.getInfo()->seqType, SeqInfo::calcChannelLevel);
    // What the adder records names the calculated kind.
    ASSERT_EQ(adder->addedInfos.size(), 1u);
    EXPECT_EQ(adder->addedInfos.begin()->seqType, SeqInfo::calcChannelLevel);
    EXPECT_EQ(first.getInfo()->seqType, SeqInfo::channelLevel);

    // 10 s later: its period moves onto the container's time and joins the first file's.
    MarkerSequence& second = marker(1, 10000, {DateTimeSpan(500), DateTimeSpan(1499)});
    ASSERT_TRUE(merger(ResultsAdder::mergeEqualMode, dataFolder())->visit(second));
    ASSERT_EQ(results.markerSequences.size(), 1u);
    EXPECT_EQ(periodsOf(joined), (std::vector<DateTimeSpan>{DateTimeSpan(1000), DateTimeSpan(2999),
                                                            DateTimeSpan(10500), DateTimeSpan(11499)}));
    // The axis's records cover both periods, and nothing past the second.
    std::vector<DateTimeSpan> records;
    joined.getTimeAxis()->getPeriodRanges(records, true);
    EXPECT_EQ(records, periodsOf(joined));
    EXPECT_EQ(periodsOf(second), (std::vector<DateTimeSpan>{DateTimeSpan(10500), DateTimeSpan(11499)}));

    // Another marker number is a marker of its own.
    MarkerSequence& other = marker(2, 20000, {DateTimeSpan(0), DateTimeSpan(999)});
    ASSERT_TRUE(merger(ResultsAdder::mergeCombinableMode, dataFolder())->visit(other));
    ASSERT_EQ(results.markerSequences.size(), 2u);
    EXPECT_EQ(periodsOf(results.markerSequences.back()),
              (std::vector<DateTimeSpan>{DateTimeSpan(20000), DateTimeSpan(20999)}));
    EXPECT_FALSE(results.resultsMask.any());
}

// The storing modes keep each marker sequence as it is; the same one again is refused.
TEST_F(MarkerJoinTest, StoringModesKeepEachMarkerSequenceOnce) {
    MarkerSequence& first = marker(1, 0, {DateTimeSpan(1000), DateTimeSpan(2999)});
    for (std::int32_t mode : {ResultsAdder::storeMode, ResultsAdder::documentMode}) {
        results.markerSequences.clear();
        ResultsAdder adder(results, nullptr, &reference, dataFolder(), mode);
        ASSERT_TRUE(adder.visit(first));
        EXPECT_FALSE(adder.visit(first));
        ASSERT_EQ(results.markerSequences.size(), 1u);
        EXPECT_EQ(results.markerSequences.front().getInfo()->seqType, SeqInfo::channelLevel);
    }
}

}  // namespace
