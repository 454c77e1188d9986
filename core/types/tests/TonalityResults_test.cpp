#include <gtest/gtest.h>

#include "core/types/CrossSpectrumResults.hpp"
#include "core/types/ELCOctaveResults.hpp"
#include "core/types/TonalityResults.hpp"
#include "core/types/TonalityResultsEx.hpp"

namespace {

TEST(TonalityResultsTest, PeaksAreTheUsedEntriesThatNameABand) {
    TonalityResultsEx r;
    r.spectrum.octFreqInfo.nofOctaves = 4;
    r.spectrum.octFreqInfo.nofTotals = 1;
    r.spectrum.octaves.assign(5, Db100(40.0));
    r.toneEntries[0] = {2, 100};
    r.toneEntries[1] = {-1, 200};  // no band
    r.toneEntries[2] = {4, 300};   // the total, not a band
    r.toneEntries[3] = {0, 400};
    r.toneEntries[4] = {1, 500};  // beyond the count
    r.toneCount = 4;
    using E = TonalityResultsEx::ToneEntry;
    EXPECT_EQ(r.peaks(), (std::vector<E>{{2, 100}, {0, 400}}));

    // Counts from a damaged record file stay inside the ten entries (unset entries name band 0).
    r.toneCount = 1000;
    EXPECT_EQ(r.peaks().size(), 8u);
    r.toneCount = -3;
    EXPECT_TRUE(r.peaks().empty());
    // A layout longer than the values it came with finds no band beyond them.
    r.toneCount = 4;
    r.spectrum.octaves.resize(1);
    EXPECT_EQ(r.peaks(), (std::vector<E>{{0, 400}}));
}

TEST(TonalityResultsTest, CopiesTakeTheSpectraAndTones) {
    TonalityResults source;
    source.seqInfo.chan = 1;
    source.shortBandFFT.fft = {Db100(20.0), Db100(30.0)};
    source.fullBandFFT.seqInfo.chan = 1;
    source.tones = {12, 40};
    source.toneCount = 2;
    source.tonePenalty = Db10(3.0);
    source.deltaFreq = 1.5;
    const TonalityResults copy(source);
    EXPECT_EQ(copy.shortBandFFT.fft, source.shortBandFFT.fft);
    EXPECT_EQ(copy.fullBandFFT.seqInfo, source.fullBandFFT.seqInfo);
    EXPECT_EQ(copy.tones, source.tones);
    EXPECT_EQ(copy.tonePenalty, source.tonePenalty);
    EXPECT_EQ(copy.deltaFreq, 1.5);

    TonalityResultsEx ex;
    ex.toneEntries[9] = {3, -7};
    ex.resultB = 1LL << 40;
    ex.spectrum.octaves = {Db100(1.0)};
    TonalityResultsEx exCopy;
    exCopy = ex;
    EXPECT_EQ(exCopy.toneEntries, ex.toneEntries);
    EXPECT_EQ(exCopy.resultB, ex.resultB);
    EXPECT_EQ(exCopy.spectrum.octaves, ex.spectrum.octaves);

    CrossSpectrumResults cross;
    cross.channelNo = 2;
    cross.real = {0.5, -0.25};
    cross.imag = {0.0, 1.0};
    cross.fft = {Db100(60.0)};
    const CrossSpectrumResults crossCopy(cross);
    EXPECT_EQ(crossCopy.channelNo, 2);
    EXPECT_EQ(crossCopy.real, cross.real);
    EXPECT_EQ(crossCopy.imag, cross.imag);
    EXPECT_EQ(crossCopy.fft, cross.fft);

    ELCOctaveResults elc;
    elc.octaves = {Db100(55.0)};
    const ELCOctaveResults elcCopy(elc);
    EXPECT_EQ(elcCopy.octaves, elc.octaves);
}

}  // namespace
