#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/results/Results.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

TEST(ElcGrid, EqualLoudnessLevelOfBands) {
    struct Case {
        double phon;
        std::size_t band;
        double db;
        std::int32_t db100;
    };
    // 1 kHz sits on its own loudness level; low bands need far more.
    const Case cases[] = {
        {40.0, 17, 40.027, 4003},
        {40.0, 8, 60.70, 6070},
        {0.0, 0, 76.736, 7674},
        {100.0, 28, 102.087, 10209},
    };
    for (const Case& c : cases) {
        const double db = Results::equalLoudnessLevel(c.phon, c.band);
        EXPECT_NEAR(db, c.db, 0.005) << c.phon << " phon, band " << c.band;
        EXPECT_EQ(Db100(db).db100, c.db100) << c.phon << " phon, band " << c.band;
    }
    EXPECT_TRUE(std::isnan(Results::equalLoudnessLevel(40.0, 29)));
}

TEST(ElcGrid, ContoursPerLayout) {
    struct Case {
        std::int32_t complexType;
        bool known;
        std::size_t list;  // grid list of the layout
        std::size_t bands;
        double lowestHz;
        std::size_t firstBand;  // parameter band of the first value
    };
    const Case cases[] = {
        {4, true, 0, 9, 31.5, 2},   {11, true, 0, 9, 31.5, 2}, {6, true, 1, 29, 20.0, 0},
        {14, true, 1, 29, 20.0, 0}, {28, true, 2, 0, 0, 0},    {36, true, 3, 0, 0, 0},
        {15, false, 0, 0, 0, 0},    {0, false, 0, 0, 0, 0},    {32, false, 0, 0, 0, 0},
    };
    SettingsInfo settings;
    for (const Case& c : cases) {
        Results results(&settings);
        EXPECT_EQ(results.addElcGrid(c.complexType, {40.0}, &settings, 3), c.known) << c.complexType;
        EXPECT_EQ(results.elcGridList(c.complexType) != nullptr, c.known) << c.complexType;
        std::size_t held = 0;
        for (const auto& list : results.elcGridOctaveResultsLists)
            held += list.size();
        if (c.bands == 0) {
            EXPECT_EQ(held, 0u) << c.complexType;
            continue;
        }
        ASSERT_EQ(results.elcGridOctaveResultsLists[c.list].size(), 1u) << c.complexType;
        const ELCOctaveResults& contour = results.elcGridOctaveResultsLists[c.list].front();
        EXPECT_EQ(contour.octaves.size(), c.bands);
        EXPECT_EQ(contour.octFreqInfo.nofOctaves, static_cast<std::int32_t>(c.bands));
        EXPECT_EQ(contour.octFreqInfo.nofTotals, 0);
        EXPECT_EQ(contour.octFreqInfo.freqAgregLevel, 3);
        EXPECT_DOUBLE_EQ(contour.octFreqInfo.getLowestFreq(), c.lowestHz);
        EXPECT_EQ(contour.octaves.front(), Db100(Results::equalLoudnessLevel(40.0, c.firstBand)));
        EXPECT_EQ(contour.octaves.back(), Db100(Results::equalLoudnessLevel(40.0, c.bands == 9 ? 26 : 28)));

        const SeqInfo& info = contour.seqInfo;
        EXPECT_EQ(info.seqType, SeqInfo::channelLevel);
        EXPECT_EQ(info.resultType, ComplexResultType(70, c.complexType, 0));
        EXPECT_EQ(info.resSubType, -1);
        EXPECT_EQ(info.phon, 40.0);
        EXPECT_TRUE(info.simpleResult);
        EXPECT_EQ(info.settingsInfo, &settings);
        EXPECT_EQ(info.channelInfo, nullptr);
        EXPECT_EQ(info.chan, -1);
        EXPECT_EQ(info.prof, -1);
    }
}

TEST(ElcGrid, EachLevelOnce) {
    Results results;
    ASSERT_TRUE(results.addElcGrid(6, {20.0, 40.0, 20.0}, nullptr, 1));
    std::list<ELCOctaveResults>& list = results.elcGridOctave1_3ResultsList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.front().seqInfo.phon, 20.0);
    EXPECT_EQ(list.back().seqInfo.phon, 40.0);
    EXPECT_TRUE(Results::findElcCurve(list, 40.0));
    EXPECT_FALSE(Results::findElcCurve(list, 30.0));

    // Asked again: nothing new; a new level joins at the end, in the caller's order.
    ASSERT_TRUE(results.addElcGrid(7, {40.0, 20.0, 60.0}, nullptr, 1));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.back().seqInfo.phon, 60.0);
    EXPECT_EQ(list.back().seqInfo.resultType.getComplexType(), 7);

    // A level that is no number would never be found again.
    results.addElcGrid(6, {std::nan("")}, nullptr, 1);
    EXPECT_EQ(list.size(), 3u);
}

TEST(ElcGrid, CurveOfOtherTypes) {
    Results results;
    std::list<ELCOctaveResults>& list = results.elcGridOctave1_1ResultsList();
    // Simple type 69 gives a calculated channel-level contour; other types give none.
    const SeqInfo* info = results.addElcCurve(list, ComplexResultType(69, 4, 0), 50.0, nullptr, 1);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->seqType, SeqInfo::calcChannelLevel);
    EXPECT_EQ(info, &list.back().seqInfo);
    EXPECT_EQ(results.addElcCurve(list, ComplexResultType(69, 4, 0), 50.0, nullptr, 1), nullptr);
    EXPECT_EQ(results.addElcCurve(list, ComplexResultType(71, 4, 0), 60.0, nullptr, 1), nullptr);
    EXPECT_EQ(results.addElcCurve(list, ComplexResultType(70, 15, 0), 60.0, nullptr, 1), nullptr);
    EXPECT_EQ(results.addElcCurve(list, ComplexResultType(70, 33, 0), 60.0, nullptr, 1), nullptr);
    EXPECT_EQ(list.size(), 1u);
}

}  // namespace
