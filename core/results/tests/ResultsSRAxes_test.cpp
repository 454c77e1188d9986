#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "core/results/Results.hpp"

namespace {

using PeriodRow =
    std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>;  // start, step, recs, break

std::vector<PeriodRow> periodsOf(const SeqCommon& a) {
    std::vector<PeriodRow> out;
    for (const SeqPeriod& p : a.getPeriods())
        out.emplace_back(p.startTime.span, p.step.span, p.recsCount, p.breakTime.span);
    return out;
}

SeqCommon axisOf(std::int64_t start, std::int64_t step, std::int64_t recs) {
    SeqCommon a;
    a.addPeriod(SeqPeriod(DateTimeSpan(start), DateTimeSpan(step), 0, recs, 0, DateTimeSpan()));
    a.recomputeDuration();
    return a;
}

template <class I>
I infoOf(std::int32_t kind, std::uint32_t flags) {
    I info;
    info.seqType = 2;
    info.resultType = ComplexResultType(kind, 0);
    info.resFlags = flags;
    return info;
}

// Summary-results sequences on a shared axis (two level sequences) and on axes of their own (a meteo
// sequence, and a level sequence that is also a time history, so no summary sequence).
class SRAxes : public ::testing::Test {
protected:
    void SetUp() override {
        shared = axisOf(1001, 1000, 3);
        results.loggerSequences.emplace_back(&shared, &access,
                                             infoOf<SeqInfo>(1, SeqInfo::summaryResultsFlag), nullptr);
        results.loggerSequences.emplace_back(&shared, &access,
                                             infoOf<SeqInfo>(2, SeqInfo::summaryResultsFlag), nullptr);
        results.loggerSequences.emplace_back(
            &other, &access, infoOf<SeqInfo>(3, SeqInfo::summaryResultsFlag | SeqInfo::timeHistoryFlag),
            nullptr);
        results.meteoSequences.emplace_back(&meteo, &access,
                                            infoOf<MeteoSeqInfo>(50, SeqInfo::summaryResultsFlag), nullptr);
    }

    SequenceDataAccess access{8};
    SeqCommon shared;
    SeqCommon other = axisOf(1001, 1000, 3);
    SeqCommon meteo = axisOf(1001, 1500, 2);
    Results results;
};

TEST_F(SRAxes, FitStartsEachAxisAtOneAndGivesItTheDuration) {
    results.fitSRAxes(DateTimeSpan(10000));
    EXPECT_EQ(periodsOf(shared), (std::vector<PeriodRow>{{1, 1, 0, 1000}, {1001, 1000, 3, 6000}}));
    EXPECT_EQ(shared.getDuration().span, 10000);
    EXPECT_EQ(periodsOf(meteo), (std::vector<PeriodRow>{{1, 1, 0, 1000}, {1001, 1500, 2, 6000}}));
    EXPECT_EQ(periodsOf(other), (std::vector<PeriodRow>{{1001, 1000, 3, 0}}));
}

TEST_F(SRAxes, CutRemovesTheRangesOnceFromEachAxisAndMayLeaveMeteo) {
    const std::vector<std::int64_t> pause = {2001, 3000};
    for (bool skipMeteo : {true, false}) {
        SCOPED_TRACE(skipMeteo);
        shared = axisOf(1001, 1000, 3);
        meteo = axisOf(1001, 1500, 2);
        results.cutSRRanges(pause, SeqCommon::cutKeepTimeline, true, skipMeteo);
        EXPECT_EQ(shared.getRecsCount(), 2);
        EXPECT_EQ(shared.getRecordTime(1).span, 3001);
        EXPECT_EQ(meteo.getRecordEndTime(0).span, skipMeteo ? 2500 : 2000);
        EXPECT_EQ(other.getRecsCount(), 3);
    }
}

TEST_F(SRAxes, CommonStepIsTheDivisorOfAllStepsAndTotalTheLongest) {
    DateTimeSpan step, total;
    results.getSRStepAndDuration(step, total);
    EXPECT_EQ(step.span, 500);
    EXPECT_EQ(total.span, 4000);

    Results none;
    none.loggerSequences.emplace_back(&other, &access, infoOf<SeqInfo>(3, SeqInfo::timeHistoryFlag), nullptr);
    none.getSRStepAndDuration(step, total);
    EXPECT_EQ(step.span, 1);
    EXPECT_EQ(total.span, 0);
}

}  // namespace
