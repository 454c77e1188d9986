// The reference results a session adds after an open, and what a new user marker carries.

#include <gtest/gtest.h>

#include <filesystem>

#include "core/engine/FuncParams.hpp"
#include "core/results/MarkerSequence.hpp"
#include "documents/VeltramondDoc.hpp"
#include "documents/tests/SessionFixture.hpp"
#include "parsers/testkit/H51FileWriter.hpp"

namespace {

class ReferenceResultsTest : public session_tests::SessionFixture {
protected:
    std::filesystem::path loggerFile() { return SessionFixture::loggerFile({}, "reference"); }
};

std::vector<double> phonsOf(const std::list<ELCOctaveResults>& list) {
    std::vector<double> phons;
    for (const ELCOctaveResults& c : list)
        phons.push_back(c.seqInfo.phon.value_or(-1));
    return phons;
}

TEST_F(ReferenceResultsTest, PerLevelContoursFollowTheChannelsSpectra) {
    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(loggerFile().wstring()));
    const SettingsInfo* settings = nullptr;
    Results* results = doc.getResults(&settings);
    ASSERT_NE(results, nullptr);

    // The logger's third-octave spectra get a contour per level of the session; no other layout does.
    const std::list<ELCOctaveResults>& thirds = results->elcGridOctave1_3ResultsList();
    EXPECT_EQ(phonsOf(thirds), doc.levels());
    ASSERT_FALSE(thirds.empty());
    EXPECT_EQ(thirds.front().seqInfo.resultType, ComplexResultType(70, 6, 0));
    EXPECT_EQ(thirds.front().seqInfo.settingsInfo, settings);
    EXPECT_EQ(thirds.front().octFreqInfo.freqAgregLevel, 1);
    EXPECT_TRUE(results->elcGridOctave1_1ResultsList().empty());
    EXPECT_TRUE(results->elcGridOctave1_6ResultsList().empty());
    EXPECT_TRUE(results->elcGridOctave1_12ResultsList().empty());

    // Asked again: nothing doubles.
    doc.addLevelResults();
    EXPECT_EQ(thirds.size(), doc.levels().size());

    // The contours go with spectrum sequences: spectra results alone give none.
    for (auto& list : results->elcGridOctaveResultsLists)
        list.clear();
    for (ChannelResults& c : results->channelResults) {
        c.octave1_3Sequences.clear();
        c.calcOctave1_3Sequences.clear();
    }
    doc.addLevelResults();
    EXPECT_TRUE(thirds.empty());
}

TEST_F(ReferenceResultsTest, NewMarkerCarriesColourFlagsAndCalculationParameters) {
    CVeltramondDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(loggerFile().wstring()));
    Results* results = doc.getResults();
    ASSERT_EQ(doc.getTimeAxisManager(), &doc.getFirstFile()->timeAxes);

    struct Case {
        std::int32_t kind;
        std::optional<double> period;
        std::optional<std::uint32_t> colour;
        bool withParams;
        bool point;
        std::int32_t flags;
    };
    const Case cases[] = {
        {0, std::nullopt, 0x00FF8000u, false, false, 0},
        {MarkerDescription::pointMarkerKind, std::nullopt, std::nullopt, true, true, 0},
        {0, 2.0, std::nullopt, true, false, 2},
    };
    for (const Case& c : cases) {
        MarkerDescription d;
        d.kind = c.kind;
        d.period = c.period;
        d.predefinedColor = c.colour;
        FuncParams params;
        params.markerName = L"Trigger";
        doc.AddMarker({2.0, 6.0}, d, true, c.withParams ? &params : nullptr);
        const MarkerSequence& added = results->markerSequences.back();
        EXPECT_EQ(added.marker().predefinedColor, c.colour) << c.kind;
        EXPECT_EQ(added.marker().pointMarker, c.point) << c.kind;
        EXPECT_EQ(added.marker().flags, c.flags) << c.kind;
        ASSERT_EQ(added.getFuncParams().has_value(), c.withParams) << c.kind;
        if (c.withParams) {
            EXPECT_EQ(added.getFuncParams()->markerName, L"Trigger");
        }
    }
}

TEST_F(ReferenceResultsTest, NoCurrentFileHasNoTimeAxesAndTakesNoMarker) {
    CVeltramondDoc doc;
    ASSERT_TRUE(doc.openFiles({loggerFile().wstring(), loggerFile().wstring()}));
    ASSERT_TRUE(doc.isMultiFile());
    EXPECT_EQ(doc.getTimeAxisManager(), nullptr);
    doc.AddMarker({2.0, 6.0}, MarkerDescription{}, true);
    EXPECT_FALSE(doc.IsModified());

    doc.setCurrentFileId(0);
    ASSERT_NE(doc.getTimeAxisManager(), nullptr);
    EXPECT_EQ(doc.getTimeAxisManager(), &doc.getFirstFile()->timeAxes);
}

}  // namespace
