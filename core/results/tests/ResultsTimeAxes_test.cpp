#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/results/ResultsAdder.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

constexpr std::int64_t startSeconds = 1700000000;

SeqInfo infoOf(std::int32_t kind, const SettingsInfo* settings, std::uint32_t flags = 0) {
    SeqInfo info;
    info.seqType = 2;
    info.resultType = ComplexResultType(kind, 0, 0);
    info.resFlags = flags;
    info.settingsInfo = settings;
    return info;
}

std::shared_ptr<SeqCommon> axisOf(std::int64_t step, std::int64_t records) {
    auto axis = std::make_shared<SeqCommon>();
    axis->addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(step), 0, records, 0, DateTimeSpan(0)));
    return axis;
}

// A container holding what counts from the measurement start: two level sequences sharing one axis, a
// calculated one, a marker sequence, a merged sequence, an event and the two part-file marker lists.
struct TimeAxes : ::testing::Test {
    TimeAxes() {
        reference.measureInfo.measureDateTime = DateTime(startSeconds);
        files.measureInfo.measureDateTime = DateTime(startSeconds);
        results.loggerSequences.emplace_back(shared.get(), &access, infoOf(39, &files), nullptr);
        results.loggerSequences.emplace_back(shared.get(), &access, infoOf(84, &files), nullptr);
        results.calcTimeSequences.emplace_back(axisOf(3000, 4), infoOf(1, &files), nullptr,
                                               std::make_shared<SequenceDataAccess>(0), FuncParams());
        MarkerSeqInfo marker(infoOf(61, &files));
        marker.markerInfo.assign({DateTimeSpan(1000), DateTimeSpan(2000)});
        results.markerSequences.emplace_back(axisOf(1000, 2), marker);
        MergedSequence& merged = results.mergedSequences.emplace_back(MergedSeqInfo(infoOf(98, &files)));
        merged.getSeqCommon()->addPeriod(
            SeqPeriod(DateTimeSpan(1), DateTimeSpan(1000), 0, 5, 0, DateTimeSpan(0)));
        results.eventsManager.addEvent(EventData(-1, DateTimeSpan(5000)), EventInfo());
        results.fileNameMarkersManager.append(3000, L"part2", 1000, false, false, 0);
        results.waveNameMarkersManager.append(4000, L"wave2", 1000, true, false, 0);
    }
    static std::int64_t firstStart(const SeqCommon& axis) { return axis.getPeriods().front().startTime.span; }

    SettingsInfo reference;
    SettingsInfo files;
    std::shared_ptr<SeqCommon> shared = axisOf(1000, 10);
    SequenceDataAccess access{0};
    Results results;
};

// A file that started 90 s before the container: everything the container holds moves 90 s later, once,
// with the markers' periods, the events and the part files; the reference start becomes the file's.
TEST_F(TimeAxes, AnEarlierFileMovesEverythingTheContainerHolds) {
    SettingsInfo source;
    source.measureInfo.measureDateTime = DateTime(startSeconds) - DateTimeSpan(90000);
    SeqCommon objectAxis = *axisOf(1000, 3);
    ResultsAdder adder(results, nullptr, &reference, L"", ResultsAdder::storeAlignedMode);
    EXPECT_EQ(adder.alignStart(&source.measureInfo, objectAxis, false, false, false), DateTimeSpan(-90000));

    EXPECT_EQ(reference.measureInfo.measureDateTime, source.measureInfo.measureDateTime);
    EXPECT_EQ(firstStart(objectAxis), 1) << "the object itself stays";
    EXPECT_EQ(firstStart(*shared), 90001) << "a shared axis moves once";
    EXPECT_EQ(firstStart(*results.calcTimeSequences.front().getSeqCommon()), 90001);
    EXPECT_EQ(firstStart(*results.markerSequences.front().getSeqCommon()), 90001);
    EXPECT_EQ(results.markerSequences.front().marker(),
              (std::vector<DateTimeSpan>{DateTimeSpan(91000), DateTimeSpan(92000)}));
    EXPECT_EQ(firstStart(*results.mergedSequences.front().getSeqCommon()), 90001);
    EXPECT_EQ(results.eventsManager.getEvents().front().getStartTime(), DateTimeSpan(95000));
    EXPECT_EQ(results.fileNameMarkersManager.front().startTime, 93000);
    EXPECT_EQ(results.waveNameMarkersManager.front().startTime, 94000);
    // The files' settings count from the new start; their own start is kept.
    EXPECT_EQ(files.measureInfo.measureDateTime, source.measureInfo.measureDateTime);
    ASSERT_TRUE(files.measureInfo.realMeasDateTime.has_value());
    EXPECT_EQ(*files.measureInfo.realMeasDateTime, DateTime(startSeconds));
}

TEST_F(TimeAxes, ShiftTimeCanLeaveTheCalculatedSequencesAndKeepsTheFirstStart) {
    results.shiftTime(DateTimeSpan(2000), DateTime(startSeconds) - DateTimeSpan(2000), true);
    EXPECT_EQ(firstStart(*results.calcTimeSequences.front().getSeqCommon()), 1);
    // Anchored: the records move, a pause fills the time before them.
    EXPECT_EQ(firstStart(*shared), 1);
    EXPECT_EQ(shared->getRecordEndTime(0), DateTimeSpan(3000));
}

TEST_F(TimeAxes, CommonStepAndOneDurationForEveryAxis) {
    DateTimeSpan step;
    DateTimeSpan longest;
    results.getCommonStep(step, longest);
    EXPECT_EQ(step, DateTimeSpan(1000)) << "1 s and 3 s steps; markers and merged sequences do not count";
    EXPECT_EQ(longest, DateTimeSpan(12000));

    SettingsInfo settings;
    results.alignTimeAxes(settings, nullptr, nullptr, nullptr);
    EXPECT_EQ(settings.measureInfo.bufStep, DateTimeSpan(1000));
    EXPECT_EQ(shared->getDuration(), DateTimeSpan(12000));
    EXPECT_EQ(results.markerSequences.front().getSeqCommon()->getDuration(), DateTimeSpan(12000));
}

}  // namespace
