#include "core/results/LoggerDoseResults.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/base/PathText.hpp"
#include "core/results/Results.hpp"
#include "core/results/tests/LoggerDoseFixture.hpp"

namespace {

using dose_test::LevelLogger;
using dose_test::OptionsScope;
using dose_test::params;
using dose_test::Run;
using L = LoggerDoseResults;

SeqInfo ownInfo(ComplexResultType::SimpleType type = L::levelResultsType) {
    SeqInfo info;
    info.resultType = ComplexResultType(type, 0, 0);
    return info;
}

// The value of a kind, or NaN for "no value".
double valueOf(const L& r, std::uint32_t kind) {
    Db100 v;
    return r.getValue(kind, v) ? v.toDouble() : NAN;
}

struct ValueCase {
    const char* name;
    std::vector<Run> runs;
    double threshold, criterion;
    int rate;
    double dose, lav, sel, twa;  // NaN: no value
};

TEST(LoggerDoseResults, HandComputedValuesOverExchangeRatesAndThresholds) {
    const std::vector<ValueCase> cases = {
        {"85 dB for 8 h at its criterion is a full dose",
         {{28800, 1000, 85.0}},
         80,
         85,
         3,
         100.0,
         85.0,
         129.59,
         85.0},
        {"1 h at the criterion, rate 3", {{3600, 1000, 80.0}}, 75, 80, 3, 12.5, 80.0, 115.56, 70.97},
        {"2 h at the criterion, rate 5", {{7200, 1000, 90.0}}, 80, 90, 5, 25.0, 90.0, 128.57, 80.0},
        {"4 h 4 dB over, rate 4 doubles", {{14400, 1000, 94.0}}, 80, 90, 4, 100.0, 94.0, 135.58, 90.0},
        {"below the threshold counts in time but not in energy",
         {{3600, 1000, 70.0}, {3600, 1000, 90.0}},
         80,
         90,
         3,
         12.5,
         86.99,
         125.61,
         80.97},
        {"nothing at or above the threshold", {{3600, 1000, 70.0}}, 75, 80, 3, 0.0, NAN, 105.56, NAN},
        {"a zero exchange rate gives no dose, Lav or TWA",
         {{3600, 1000, 80.0}},
         75,
         80,
         0,
         NAN,
         NAN,
         115.56,
         NAN},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsScope scope(params(c.threshold, c.criterion, c.rate));
        LevelLogger logger(c.runs);
        auto seq = logger.sequence();
        L r(ownInfo());
        r.calc(*seq, TimeRange(), L::doseKind | L::lavKind | L::selKind | L::twaKind, true);
        const auto expectValue = [&](std::uint32_t kind, double expected) {
            const double got = valueOf(r, kind);
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(got)) << "kind " << kind << " gave " << got;
            else
                EXPECT_NEAR(got, expected, 0.005) << "kind " << kind;
        };
        expectValue(L::doseKind, c.dose);
        expectValue(L::lavKind, c.lav);
        expectValue(L::selKind, c.sel);
        expectValue(L::twaKind, c.twa);
    }
}

TEST(LoggerDoseResults, ProjectedDoseCountsMeasuredPausesAndIgnoresOthers) {
    OptionsScope scope(params(75, 80, 3));
    // 1 h at the criterion then a 1 h pause: counted, the projection halves; not counted, it stays.
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted);
        LevelLogger logger({{3600, 1000, 80.0, 3600000, counted}});
        auto seq = logger.sequence();
        L r(ownInfo());
        ASSERT_TRUE(r.calc(*seq, TimeRange(), L::doseKind | L::projectedDoseKind | L::selKind, true));
        EXPECT_NEAR(valueOf(r, L::doseKind), 12.5, 0.005);
        EXPECT_NEAR(valueOf(r, L::projectedDoseKind), counted ? 50.0 : 100.0, 0.01);
        EXPECT_NEAR(valueOf(r, L::selKind), counted ? 118.57 : 115.56, 0.01);
    }
}

TEST(LoggerDoseResults, SpansReadOnlyTheirRecordsAndDosesAreCappedWhenRead) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger logger({{3600, 1000, 80.0}, {3600, 1000, 140.0}});
    auto seq = logger.sequence();
    L r(ownInfo());
    TimeRange firstHour;
    firstHour.add(DateTimeSpan(1), DateTimeSpan(3600000));
    ASSERT_TRUE(r.calc(*seq, firstHour, L::doseKind, true));
    EXPECT_NEAR(valueOf(r, L::doseKind), 12.5, 0.005);

    ASSERT_TRUE(r.calc(*seq, TimeRange(), L::doseKind | L::lavKind, true));
    EXPECT_DOUBLE_EQ(valueOf(r, L::doseKind), 9999.0);
    EXPECT_NEAR(valueOf(r, L::lavKind), 137.0, 0.01);
}

TEST(LoggerDoseResults, AvailabilityDependsOnSourceKindAndFlag) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger level({{10, 1000, 80.0}});
    LevelLogger averaged({{10, 1000, 80.0}}, L::avgSourceType);
    auto lseq = level.sequence();
    auto aseq = averaged.sequence();
    EXPECT_EQ(L::valueAvailability(*lseq, true), L::levelValueKinds);
    EXPECT_EQ(L::valueAvailability(*lseq, false), 0u);
    EXPECT_EQ(L::valueAvailability(*aseq, false), L::avgValueKinds);
    EXPECT_EQ(L::historyAvailability(*aseq, false), L::avgHistoryKinds);

    L r(ownInfo());
    EXPECT_FALSE(r.calc(*lseq, TimeRange(), L::avgDoseKind, true));
    // One bit inside the mask lets every requested bit through.
    EXPECT_TRUE(r.calc(*lseq, TimeRange(), L::doseKind | L::avgDoseKind, true));
    EXPECT_EQ(r.getComputedKinds(), L::doseKind | L::avgDoseKind);
    // Averaged levels: the single dose counts every level (threshold 0).
    L a(ownInfo(L::avgResultsType));
    ASSERT_TRUE(a.calc(*aseq, TimeRange(), L::avgDoseKind, false));
    EXPECT_NEAR(valueOf(a, L::avgDoseKind), 10.0 / 28800 * 100, 0.005);
}

std::vector<double> readHistory(LoggerDoseResults::History& h) {
    std::vector<double> values;
    for (std::int64_t i = 0; i < h.getSeqCommon()->getRecsCount(); ++i) {
        Db100 v;
        DateTimeSpan t;
        DateTimeSpan step;
        unsigned char status = 0;
        EXPECT_TRUE(h.getRecord(i, v, t, status, step));
        values.push_back(v.toDouble());
    }
    return values;
}

TEST(LoggerDoseResults, HistoryOfMixedStepsHoldsOneValuePerRecordWeighedByItsStep) {
    OptionsScope scope(params(75, 90, 3));
    // 10 records of 1 s, then 20 of 500 ms, all at the criterion: each second adds 1/288 %.
    LevelLogger logger({{10, 1000, 90.0}, {20, 500, 90.0}});
    auto seq = logger.sequence();
    ProfileResults profile(1, 1);
    L r(ownInfo());
    ASSERT_TRUE(r.calcHistories(*seq, L::doseKind, true, profile, false));
    ASSERT_EQ(profile.calcLoggerSequences.size(), 1u);
    auto& h = profile.calcLoggerSequences.front();
    EXPECT_EQ(h.getSeqCommon()->getRecsCount(), seq->getSeqCommon()->getRecsCount());
    const std::vector<double> values = readHistory(h);
    ASSERT_EQ(values.size(), 30u);
    EXPECT_NEAR(values[9], 10.0 / 288.0, 0.005);
    EXPECT_NEAR(values[29], 20.0 / 288.0, 0.005);
    // The single value over the same records agrees with the history's end.
    ASSERT_TRUE(r.calc(*seq, TimeRange(), L::doseKind, true));
    EXPECT_NEAR(valueOf(r, L::doseKind), values.back(), 0.005);
    EXPECT_EQ(h.getInfo()->resultType, ComplexResultType(L::doseHistoryType, 0, 0));
    EXPECT_EQ(h.getInfo()->seqType, SeqInfo::calcChannelLevel);
    EXPECT_EQ(*h.funcParams.loggerDoseCalcSourceSeqInfo, *seq->getInfo());
}

TEST(LoggerDoseResults, HistoryKeepsUncappedDoseAndIsReplacedWithoutLeavingFiles) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger logger({{100, 1000, 140.0}});
    auto seq = logger.sequence();
    ProfileResults profile(1, 1);
    L r(ownInfo());
    // A placeholder: registered, empty.
    ASSERT_TRUE(r.calcHistories(*seq, L::doseKind | L::twaKind, true, profile, true));
    ASSERT_EQ(profile.calcLoggerSequences.size(), 2u);
    auto& dose = profile.calcLoggerSequences.front();
    EXPECT_EQ(dose.getSeqCommon()->getRecsCount(), 0);
    const std::wstring placeholderFile = dose.getSeqFile();

    ASSERT_TRUE(r.calcHistories(*seq, L::doseKind, true, profile, false));
    ASSERT_EQ(profile.calcLoggerSequences.size(), 2u) << "the history is refreshed, not added again";
    EXPECT_FALSE(std::filesystem::exists(PathFromText(placeholderFile)));
    const std::vector<double> values = readHistory(dose);
    ASSERT_EQ(values.size(), 100u);
    EXPECT_GT(values.back(), 9999.0);

    const std::wstring file = dose.getSeqFile();
    profile.calcLoggerSequences.clear();
    EXPECT_FALSE(std::filesystem::exists(PathFromText(file)));
}

TEST(LoggerDoseResults, ContainerFindsSourceAndHistoryAndInvalidatesIt) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger logger({{60, 1000, 85.0}});
    Results results;
    results.loggerSequences.emplace_back(logger.access(), logger.axis, logger.info, LevelLogger::conv());

    L r(ownInfo());
    ASSERT_TRUE(r.calc(results.loggerSequences.front(), TimeRange(), L::doseKind, true));
    EXPECT_EQ(r.findSource(results), &results.loggerSequences.front());

    // A history kept among the container's own calculated sequences.
    ProfileResults profile(1, 1);
    ASSERT_TRUE(r.calcHistories(results.loggerSequences.front(), L::twaKind, true, profile, false));
    results.calcLoggerSequences.splice(results.calcLoggerSequences.end(), profile.calcLoggerSequences);
    L::History* h = r.findHistory(results, L::twaKind);
    ASSERT_EQ(h, &results.calcLoggerSequences.front());
    EXPECT_EQ(r.findHistory(results, L::doseKind), nullptr);

    std::set<SeqInfo> other{dose_test::levelInfo(19)};
    L::invalidateHistories(results, &other);
    EXPECT_EQ(h->getSeqCommon()->getRecsCount(), 60);
    L::invalidateHistories(results, nullptr);
    EXPECT_EQ(h->getSeqCommon()->getRecsCount(), 0);

    // The calculation through the container clears what was there before.
    L again(ownInfo());
    again.calcInResults(results, TimeRange(), L::doseKind);
    EXPECT_TRUE(again.isEmpty()) << "no source descriptor set yet";
}

// A reader walking a history holds its shared lock: the invalidation and the refresh of the history
// wait for it, so the walk never sees the axis or the file change under it.
TEST(LoggerDoseResults, HistoryChangesWaitForReadersOfTheHistory) {
    OptionsScope scope(params(75, 80, 3));
    LevelLogger logger({{40, 1000, 85.0}});
    Results results;
    results.loggerSequences.emplace_back(logger.access(), logger.axis, logger.info, LevelLogger::conv());
    auto& source = results.loggerSequences.front();
    ProfileResults& dest = results.channelResults.emplace_back().profileResults.emplace_back(1, 1);

    // Holds the walk at its first record while the change runs on another thread.
    struct Walk : SeqResultFunc<Db100> {
        std::function<void()> atFirst;
        int seen = 0;
        bool operator()(const Db100&, const DateTimeSpan&, unsigned char) override {
            if (seen++ == 0)
                atFirst();
            return true;
        }
    };
    const std::function<void()> changes[] = {
        [&] { L::invalidateHistories(results, nullptr); },
        [&] { L(ownInfo()).calcHistories(source, L::doseKind, true, dest, false); },
    };
    for (const auto& change : changes) {
        ASSERT_TRUE(L(ownInfo()).calcHistories(source, L::doseKind, true, dest, false));
        ASSERT_EQ(dest.calcLoggerSequences.size(), 1u);
        L::History& history = dest.calcLoggerSequences.front();
        std::atomic<bool> changed{false};
        std::int64_t during = -1;
        std::thread changer;
        Walk walk;
        walk.atFirst = [&] {
            changer = std::thread([&] {
                change();
                changed = true;
            });
            // Time for a change that does not wait to happen.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            during = history.getSeqCommon()->getRecsCount();
            EXPECT_FALSE(changed) << "the change did not wait for the reader";
        };
        history.readRecordRange(0, history.getSeqCommon()->getRecsCount(), &walk, nullptr,
                                history.getDataParams());
        if (changer.joinable())
            changer.join();
        EXPECT_EQ(during, 40);
        EXPECT_EQ(walk.seen, 40);
    }
}

}  // namespace
