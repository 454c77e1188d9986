#include "core/results/LoggerDoseTotalResults.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/results/Results.hpp"
#include "core/results/tests/LoggerDoseFixture.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/SLMResults.hpp"

namespace {

using dose_test::LevelLogger;
using dose_test::OptionsScope;
using dose_test::params;
using T = LoggerDoseTotalResults;

double totalOf(const T& t, std::uint32_t kind) {
    Db100 v;
    return t.getTotal(kind, v) ? v.toDouble() : NAN;
}

TEST(LoggerDoseTotalResults, OneHourAtTheCriterion) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger logger({{3600, 1000, 80.0}});
    auto seq = logger.sequence();
    T t;
    ASSERT_TRUE(t.calcTotals(*seq, nullptr));
    EXPECT_EQ(t.totalsMask, T::allTotals);
    EXPECT_EQ(t.getMeasuredDuration(), DateTimeSpan(3600000));
    const std::vector<std::pair<std::uint32_t, double>> expected = {
        {T::totalDose, 12.5},
        {T::totalProjectedDose, 100.0},
        {T::totalExposureDose, 100.0},
        {T::totalLav, 80.0},
        {T::totalLeq, 80.0},
        {T::totalTwa, 70.97},
        {T::totalSel, 115.56},
        {T::totalMeasuredLevel8h, 70.97},
        {T::totalExposureLevel8h, 80.0},
        {T::totalLex8h, 80.0},
        {T::totalE, 0.04},
        {T::totalE8h, 0.32},
    };
    for (const auto& [kind, value] : expected)
        EXPECT_DOUBLE_EQ(totalOf(t, kind), value) << "kind " << kind;
    EXPECT_TRUE(std::isnan(totalOf(t, 4096)));
}

TEST(LoggerDoseTotalResults, MissingValuesAreAbsentNotZero) {
    struct Case {
        const char* name;
        double level;
        int rate;
        std::uint32_t absent;
    };
    const Case cases[] = {
        {"nothing at or above the threshold", 70.0, 3, T::totalLav | T::totalTwa},
        {"zero exchange rate", 80.0, 0,
         T::totalDose | T::totalProjectedDose | T::totalExposureDose | T::totalLav | T::totalTwa},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsScope scope(params(75, 80, c.rate));
        LevelLogger logger({{600, 1000, c.level}});
        auto seq = logger.sequence();
        T t;
        ASSERT_TRUE(t.calcTotals(*seq, nullptr));
        EXPECT_EQ(t.totalsMask, T::allTotals & ~c.absent);
        EXPECT_FALSE(t.isEmpty());
    }
}

TEST(LoggerDoseTotalResults, DosesAreNotCappedAndBreaksAreIgnored) {
    OptionsScope scope(params(75, 80, 3));
    // 1 h at 120 dB, a 1 h measured pause, then 1 h more: the projection divides by 2 h only.
    LevelLogger logger({{3600, 1000, 120.0, 3600000}, {3600, 1000, 120.0}});
    auto seq = logger.sequence();
    T t;
    ASSERT_TRUE(t.calcTotals(*seq, nullptr));
    EXPECT_NEAR(totalOf(t, T::totalDose), 250000.0, 0.01);
    EXPECT_NEAR(totalOf(t, T::totalProjectedDose), 1000000.0, 0.01);
}

TEST(LoggerDoseTotalResults, EachRecordWeighsWithItsOwnStep) {
    OptionsScope scope(params(75, 80, 3));
    // Half an hour of 1 s records at 80 dB, then half an hour of 100 ms records at 90 dB: one hour.
    LevelLogger logger({{1800, 1000, 80.0}, {18000, 100, 90.0}});
    auto seq = logger.sequence();
    T t;
    ASSERT_TRUE(t.calcTotals(*seq, nullptr));
    EXPECT_EQ(t.getMeasuredDuration(), DateTimeSpan(3600000));
    // Leq = 10 log10((1800 s x 10^8 + 1800 s x 10^9) / 3600 s); dose = (1800 x 1 + 1800 x 10) / 28800 s.
    EXPECT_DOUBLE_EQ(totalOf(t, T::totalLeq), 87.4);
    EXPECT_DOUBLE_EQ(totalOf(t, T::totalDose), 68.75);
    EXPECT_DOUBLE_EQ(totalOf(t, T::totalProjectedDose), 550.0);
    EXPECT_DOUBLE_EQ(totalOf(t, T::totalLav), 87.4);
    EXPECT_DOUBLE_EQ(totalOf(t, T::totalSel), 122.97);
}

TEST(LoggerDoseTotalResults, RefusesAveragedSourcesAndCancelledReads) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger averaged({{10, 1000, 80.0}}, 19);
    EXPECT_EQ(T::available(*averaged.sequence()), 0u);
    T t;
    EXPECT_FALSE(t.calcTotals(*averaged.sequence(), nullptr));

    LevelLogger logger({{10, 1000, 80.0}});
    bool keepGoing = false;
    EXPECT_FALSE(t.calcTotals(*logger.sequence(), &keepGoing));
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(std::isnan(totalOf(t, T::totalLeq)));
}

TEST(LoggerDoseTotalResults, FillersTakeTheFirstUsableLevelLogger) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger summary({{10, 1000, 50.0}});
    LevelLogger logger({{3600, 1000, 80.0}});
    Results results;
    SeqInfo marked = summary.info;
    marked.resFlags |= SeqInfo::summaryResultsFlag;
    results.loggerSequences.emplace_back(summary.access(), summary.axis, marked, LevelLogger::conv());
    results.loggerSequences.emplace_back(logger.access(), logger.axis, logger.info, LevelLogger::conv());

    std::optional<SeqInfo> source;
    ASSERT_TRUE(T::findTotalsSource(results, source));
    EXPECT_EQ(*source, logger.info);

    DoseMeterResults dose;
    dose.doseMeterResultsMask = DoseMeterResults::peakBit;
    ASSERT_TRUE(T::fillDoseMeterResults(results, dose, nullptr));
    EXPECT_EQ(dose.measureTime, DateTimeSpan(3600000));
    EXPECT_EQ(dose.leq, Db100(80.0));
    EXPECT_EQ(dose.twa, Db100(70.97));
    EXPECT_DOUBLE_EQ(dose.dose.toDouble(), 12.5);
    EXPECT_EQ(dose.e_8h, Pa2h100(0.32));
    EXPECT_EQ(dose.doseMeterResultsMask & DoseMeterResults::peakBit, 0u) << "cleared first";
    EXPECT_TRUE(dose.getInfo()->resultType.isSimpleType(LoggerDoseResults::levelResultsType));

    SLMResults slm;
    ASSERT_TRUE(T::fillSLMResults(results, slm, nullptr));
    EXPECT_EQ(slm.slmResultsMask, SLMResults::leqBit | SLMResults::selBit | SLMResults::lepdBit);
    EXPECT_EQ(slm.sel, Db100(115.56));

    Results empty;
    EXPECT_FALSE(T::fillDoseMeterResults(empty, dose, nullptr));
    EXPECT_EQ(dose.doseMeterResultsMask, 0u);
}

}  // namespace
