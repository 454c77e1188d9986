#include <gtest/gtest.h>

#include <vector>

#include "core/types/OctaveStatResults.hpp"

namespace {

// Two rows (L10, L90) over five 1/1-octave bands from 31.5 Hz and one total.
OctaveStatResults table() {
    SeqInfo info;
    info.chan = 0;
    info.resultType = ComplexResultType(77, 23, ComplexResultType::extraOrdinary);
    OctaveStatResults r(info);
    r.statInfo.statN = {10, 90};
    r.octFreqInfo.setLowestFreq(31.5);
    r.octFreqInfo.nofOctaves = 5;
    r.octFreqInfo.nofTotals = 1;
    r.octHistInfo.nofHistograms = 6;
    for (int row = 0; row < 2; ++row)
        for (int band = 0; band < 6; ++band)
            r.push_back(Db100::fromRaw(1000 * (row + 1) + band));
    return r;
}

TEST(OctaveStatResultsTest, RowBecomesASpectrumOfTheRecordsBands) {
    const OctaveStatResults r = table();
    OctaveResults out;
    out.overload = true;
    ASSERT_TRUE(r.getOctaveResults(out, 1));
    EXPECT_EQ(out.seqInfo, r.seqInfo);
    EXPECT_EQ(out.octFreqInfo, r.octFreqInfo);
    EXPECT_FALSE(out.overload);
    const std::vector<Db100> expected(r.begin() + 6, r.end());
    EXPECT_EQ(out.octaves, expected);
}

TEST(OctaveStatResultsTest, RowsOutsideTheTableResetTheSpectrumAndFail) {
    OctaveStatResults r = table();
    for (int row : {2, -1, 1000000000}) {
        OctaveResults out;
        out.octaves = {Db100(1.0)};
        out.overload = true;
        EXPECT_FALSE(r.getOctaveResults(out, row)) << row;
        EXPECT_TRUE(out.octaves.empty()) << row;
        EXPECT_FALSE(out.overload);
        EXPECT_EQ(out.seqInfo, r.seqInfo);
    }
    // A short last row is not served; a table without a row length serves nothing.
    r.pop_back();
    OctaveResults out;
    EXPECT_FALSE(r.getOctaveResults(out, 1));
    r.octHistInfo.nofHistograms = 0;
    EXPECT_FALSE(r.getOctaveResults(out, 0));
}

TEST(OctaveStatResultsTest, ExtractedBandsAreCutFromEveryRow) {
    const OctaveStatResults r = table();
    OctaveStatResults out;
    EXPECT_EQ(r.extractBands(out, FrequencyTotal(63.0), FrequencyTotal(250.0)), 1);
    const std::vector<Db100> expected{Db100::fromRaw(1001), Db100::fromRaw(1002), Db100::fromRaw(1003),
                                      Db100::fromRaw(2001), Db100::fromRaw(2002), Db100::fromRaw(2003)};
    EXPECT_EQ(static_cast<const std::vector<Db100>&>(out), expected);
    EXPECT_EQ(out.octHistInfo.nofHistograms, 3);
    EXPECT_EQ(out.octFreqInfo.nofOctaves, 3);
    EXPECT_EQ(out.statInfo, r.statInfo);

    EXPECT_EQ(r.extractBands(out, FrequencyTotal(250.0), FrequencyTotal(63.0)), -1);
}

TEST(OctaveStatResultsTest, CopyTakesTableAndLayout) {
    const OctaveStatResults source = table();
    OctaveStatResults copy;
    copy = source;
    EXPECT_EQ(static_cast<const std::vector<Db100>&>(copy), static_cast<const std::vector<Db100>&>(source));
    EXPECT_EQ(copy.seqInfo, source.seqInfo);
    EXPECT_EQ(copy.statInfo, source.statInfo);
    EXPECT_EQ(copy.octFreqInfo, source.octFreqInfo);
    EXPECT_EQ(copy.octHistInfo, source.octHistInfo);
}

}  // namespace
