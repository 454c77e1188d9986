#include <gtest/gtest.h>

#include "core/types/OctaveResults.hpp"
#include "core/types/OctaveStatResults.hpp"

namespace {

// Three rows (L1, L2, L3) of 31 third-octave bands from 20 Hz; level = 100 × row + band.
OctaveStatResults table() {
    OctaveStatResults s(SeqInfo(0, ComplexResultType(6, 14), nullptr, nullptr, nullptr, false));
    s.octFreqInfo.setLowestFreq(20);
    s.octFreqInfo.nofOctaves = 31;
    s.octHistInfo.nofHistograms = 31;
    s.lnLevels = {1, 2, 3};
    for (int r = 0; r < 3; ++r) {
        for (int b = 0; b < 31; ++b)
            s.push_back(Db100(100.0 * r + b));
    }
    return s;
}

TEST(OctaveStatResultsTest, RowSpectra) {
    const OctaveStatResults s = table();
    EXPECT_FALSE(s.hasSameInfo(s));
    OctaveResults spectrum;
    ASSERT_TRUE(s.getLnSpectrum(spectrum, 1));
    EXPECT_EQ(spectrum.seqInfo.resultType, ComplexResultType(6, 6));
    ASSERT_EQ(spectrum.octaves.size(), 31u);
    EXPECT_EQ(spectrum.octaves[0], Db100(100.0));
    EXPECT_EQ(spectrum.octaves[30], Db100(130.0));
    EXPECT_EQ(spectrum.octFreqInfo, s.octFreqInfo);

    EXPECT_FALSE(s.getLnSpectrum(spectrum, 3));
    EXPECT_TRUE(spectrum.octaves.empty());
    EXPECT_FALSE(s.getLnSpectrum(spectrum, -1));

    // A layout that claims more values than a row holds reads that row only.
    OctaveStatResults wide = s;
    wide.octFreqInfo.nofTotals = 3;
    ASSERT_TRUE(wide.getLnSpectrum(spectrum, 2));
    EXPECT_EQ(spectrum.octaves.size(), 31u);
}

TEST(OctaveStatResultsTest, CutKeepsTheBandsOfEveryRow) {
    const OctaveStatResults s = table();
    OctaveStatResults out;
    EXPECT_EQ(s.cutToRange(out, FrequencyTotal(100.0), FrequencyTotal(200.0)), 7);
    EXPECT_EQ(out.octHistInfo.nofHistograms, 4);
    ASSERT_EQ(out.size(), 12u);
    EXPECT_EQ(out[0], Db100(7.0));
    EXPECT_EQ(out[4], Db100(107.0));
    EXPECT_EQ(out[11], Db100(210.0));
    EXPECT_DOUBLE_EQ(out.octFreqInfo.getLowestFreq(), 100);

    EXPECT_EQ(s.cutToRange(out, FrequencyTotal(200.0), FrequencyTotal(100.0)), -1);
    EXPECT_EQ(static_cast<const std::vector<Db100>&>(out), static_cast<const std::vector<Db100>&>(s));
}

}  // namespace
