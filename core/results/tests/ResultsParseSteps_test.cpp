#include <gtest/gtest.h>

#include <map>

#include "core/results/Results.hpp"

namespace {

SeqCommon axisOf(const std::vector<std::pair<std::int64_t, std::int64_t>>& stepsAndRecords) {
    SeqCommon a;
    std::int64_t start = 1, first = 0;
    for (const auto& [step, recs] : stepsAndRecords) {
        a.addPeriod(SeqPeriod(DateTimeSpan(start), DateTimeSpan(step), first, recs, 0, DateTimeSpan()));
        start += step * recs;
        first += recs;
    }
    a.recomputeDuration();
    return a;
}

SeqInfo levelInfo(std::int32_t kind, std::uint32_t flags, std::int32_t chan = -1) {
    SeqInfo info;
    info.seqType = chan < 0 ? 2 : 0;
    info.resultType = ComplexResultType(kind, 0);
    info.resFlags = flags;
    info.chan = chan;
    return info;
}

class ParseSteps : public ::testing::Test {
protected:
    ParseSteps() {
        results.channelResults.emplace_back();
        results.channelResults.back().profileResults.emplace_back(1, 1);
    }
    ProfileResults& profile() { return results.channelResults.front().profileResults.front(); }

    SequenceDataAccess access{2};
    SeqCommon logger = axisOf({{1000, 5}});
    SeqCommon summary = axisOf({{5000, 2}, {1000, 1}});
    Results results;
};

}  // namespace

// Sequences on every level that are neither time histories nor summary results become time
// histories; those that are either keep their flags, other bits included.
TEST_F(ParseSteps, MarkSequencesMakesPlainSequencesTimeHistories) {
    profile().loggerSequences.emplace_back(&logger, &access, levelInfo(1, 0, 0), nullptr);
    profile().loggerSequences.emplace_back(&summary, &access, levelInfo(2, SeqInfo::summaryResultsFlag, 0),
                                           nullptr);
    results.channelResults.front().loggerSequences.emplace_back(&logger, &access, levelInfo(3, 0x8, 0),
                                                                nullptr);
    results.loggerSequences.emplace_back(&logger, &access, levelInfo(4, SeqInfo::timeHistoryFlag), nullptr);
    results.meteoSequences.emplace_back(&logger, &access, MeteoSeqInfo(levelInfo(50, 0)), nullptr);

    results.markSequences();
    results.markSequences();

    EXPECT_EQ(profile().loggerSequences.front().getInfo()->resFlags, SeqInfo::timeHistoryFlag);
    EXPECT_EQ(profile().loggerSequences.back().getInfo()->resFlags, SeqInfo::summaryResultsFlag);
    EXPECT_EQ(results.channelResults.front().loggerSequences.front().getInfo()->resFlags,
              0x8 | SeqInfo::timeHistoryFlag);
    EXPECT_EQ(results.loggerSequences.front().getInfo()->resFlags, SeqInfo::timeHistoryFlag);
    EXPECT_EQ(results.meteoSequences.front().getInfo()->resFlags, SeqInfo::timeHistoryFlag);
}

// The third total of the spectra bound to a listed channel is replaced; a layout of two totals and
// a channel not listed keep theirs.
TEST_F(ParseSteps, SetTotalFiltersReplacesTheThirdTotalOfListedChannels) {
    ChannelInfo one(1), two(2);
    const FilterType a(1, false, 10), b(1, false, 11), c(1, false, 12), replacement(2, true, 40);
    auto spectrum = [&](const ChannelInfo& ch, std::vector<FilterType> totals) {
        OctaveSeqInfo info(SeqInfo(0, ComplexResultType(1, 6), nullptr, &ch, nullptr, false));
        info.octFreqInfo.totalFilters = std::move(totals);
        return info;
    };
    ChannelResults& cr = results.channelResults.front();
    cr.octave1_3Sequences.emplace_back(&logger, &access, spectrum(one, {a, b, c}), nullptr);
    cr.octave1_3Sequences.emplace_back(&logger, &access, spectrum(one, {a, b}), nullptr);
    cr.octave1_3Sequences.emplace_back(&logger, &access, spectrum(two, {a, b, c}), nullptr);
    OctaveResults record(SeqInfo(0, ComplexResultType(1, 6), nullptr, &one, nullptr, false));
    record.octFreqInfo.totalFilters = {a, b, c};
    cr.octave1_3ResultsList.push_back(record);
    FFTSeqInfo fft(SeqInfo(0, ComplexResultType(1, 15), nullptr, &one, nullptr, false));
    fft.fftFreqInfo.totalFilters = {a, b, c};
    cr.fftSequences.emplace_back(&logger, &access, fft, nullptr);

    results.setTotalFilters({{1, replacement}});

    auto totalsOf = [](const auto& element) { return element.getInfo()->octFreqInfo.totalFilters; };
    auto it = cr.octave1_3Sequences.begin();
    EXPECT_EQ(totalsOf(*it++), (std::vector<FilterType>{a, b, replacement}));
    EXPECT_EQ(totalsOf(*it++), (std::vector<FilterType>{a, b}));
    EXPECT_EQ(totalsOf(*it), (std::vector<FilterType>{a, b, c}));
    EXPECT_EQ(cr.octave1_3ResultsList.front().octFreqInfo.totalFilters,
              (std::vector<FilterType>{a, b, replacement}));
    EXPECT_EQ(cr.fftSequences.front().getInfo()->fftFreqInfo.totalFilters,
              (std::vector<FilterType>{a, b, replacement}));
}

// Short summary cycles leave the summary axes, each shared axis once; with the summary-only choice
// the logger axis keeps its records.
TEST_F(ParseSteps, DropShortStepsCutsSummaryAxesOnly) {
    profile().loggerSequences.emplace_back(&summary, &access, levelInfo(1, SeqInfo::summaryResultsFlag, 0),
                                           nullptr);
    profile().loggerSequences.emplace_back(&summary, &access, levelInfo(2, SeqInfo::summaryResultsFlag, 0),
                                           nullptr);
    SeqCommon shortLogger = axisOf({{500, 4}});
    profile().loggerSequences.emplace_back(&shortLogger, &access, levelInfo(3, SeqInfo::timeHistoryFlag, 0),
                                           nullptr);

    results.dropShortSteps(DateTimeSpan(5000), true);

    EXPECT_EQ(summary.getRecsCount(), 2);
    EXPECT_EQ(shortLogger.getRecsCount(), 4);
    results.dropShortSteps(DateTimeSpan(1000), false);
    EXPECT_EQ(shortLogger.getRecsCount(), 0);
}
