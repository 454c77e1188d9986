#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "core/types/BandReduction.hpp"
#include "core/types/FFTRealResults.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/ReferenceLevels.hpp"

namespace {

constexpr std::int32_t fftKind = 15;
constexpr std::int32_t intensityKind = 25;

// `lines` lines 10 Hz apart at `level` and two totals at 90 and 91 dB.
FFTResults spectrum(int lines, double level, const ComplexResultType& kind = ComplexResultType(6, fftKind)) {
    FFTResults r(SeqInfo(0, kind, nullptr, nullptr, nullptr, false));
    r.fftFreqInfo.nofLines = lines;
    r.fftFreqInfo.nofTotals = 2;
    r.fftFreqInfo.deltaFreq = 10;
    r.fft.assign(static_cast<std::size_t>(lines), Db100(level));
    r.fft.push_back(Db100(90.0));
    r.fft.push_back(Db100(91.0));
    return r;
}

TEST(FFTResultsTest, AccessAndStatus) {
    FFTResults r = spectrum(4, 50);
    r.fft[3] = Db100(95.0);
    EXPECT_EQ(r.getMaxLineIndex(), 3);
    r.fft[3] = Db100(40.0);
    r.fft[1] = Db100(60.0);
    r.fft[2] = Db100(60.0);
    EXPECT_EQ(r.getMaxLineIndex(), 1);  // totals of 90 dB never count
    EXPECT_EQ(FFTResults().getMaxLineIndex(), -1);

    EXPECT_EQ(r.getLineValue(1), Db100(60.0));
    r.getLineValue(0) = Db100(1.0);
    EXPECT_EQ(r.fft[0], Db100(1.0));
    EXPECT_THROW(r.getLineValue(6), std::out_of_range);

    int status = -1;
    EXPECT_EQ(r.getValueWithStatus(5, status), Db100(91.0));
    EXPECT_EQ(status, 0);
    r.getValueWithStatus(6, status);
    EXPECT_EQ(status, 3);

    std::vector<double> values{7.0};
    r.getValues(values);
    EXPECT_EQ(values.size(), 6u);
    FFTResults c = r;
    EXPECT_TRUE(c.hasSameInfo(r));
    c.clear();
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(c.fftFreqInfo.getCount(), 0);
    EXPECT_EQ(c.fftFreqInfo.deltaFreq, 10);
}

TEST(FFTResultsTest, ConversionMarksTotalsOfTheQuantity) {
    FFTResults r = spectrum(4, 100);
    r.spectInfo.filter = FilterType(0, true, 0x4000);
    r.fftFreqInfo.totalFilters = {FilterType(0, true, 0x4000), FilterType(0, true, 5)};
    FFTResults v;
    r.convertQuantity(v, ReferenceLevels{}, 1);
    EXPECT_NEAR(v.fft[2].toDouble(), 100 + 20 * std::log10(1 / (2 * std::numbers::pi * 20)) + 60, 0.006);
    EXPECT_EQ(v.fft[0], Db100());  // line 0 lies at 0 Hz
    int status = -1;
    v.getValueWithStatus(4, status);
    EXPECT_EQ(status, 3);  // acceleration total
    v.getValueWithStatus(5, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(v.fft[4], Db100(90.0));
}

TEST(FFTResultsTest, IntensityAggregationKeepsDirection) {
    FFTResults r = spectrum(3, 0, ComplexResultType(6, intensityKind));
    r.spectInfo.winFactor = Db100(1.5);
    r.fft[0] = Db100(60.0);
    r.fft[1] = Db100(-57.0);
    r.fft[2] = Db100(-30.0);
    FFTResults out;
    ASSERT_TRUE(r.aggregate(out, 2, false));
    ASSERT_EQ(out.fftFreqInfo.nofLines, 2);
    const double net = 10 * std::log10(1e6 - std::pow(10.0, 5.7));
    EXPECT_NEAR(net, 56.98, 0.005);
    EXPECT_EQ(out.fft[0], Db100(net - 1.5));
    EXPECT_EQ(out.fft[1], Db100(-30.0));  // a single last line, unchanged
    EXPECT_EQ(out.fft[2], Db100(90.0));

    r.fft[0] = Db100(-60.0);
    r.fft[1] = Db100(57.0);
    ASSERT_TRUE(r.aggregate(out, 2, false));
    EXPECT_EQ(out.fft[0], Db100(-net - 1.5));

    // Both directions cancelling leave no level.
    r.fft[1] = Db100(60.0);
    ASSERT_TRUE(r.aggregate(out, 2, false));
    EXPECT_TRUE(out.fft[0].isUndefined());

    SimpleBlockFuncIntensityEx f(0);
    EXPECT_TRUE(std::isnan(f.result()));
    f.add(60, false);
    f.add(60, false);
    EXPECT_NEAR(f.result(), 60 + 10 * std::log10(2.0), 1e-12);  // a sum, not an average
    f.reset();
    EXPECT_EQ(f.count(), 0);
}

TEST(FFTResultsTest, AggregationAndCut) {
    FFTResults r = spectrum(5, 60);
    r.spectInfo.winFactor = Db100(1.0);
    FFTResults out;
    ASSERT_TRUE(r.aggregate(out, 2, false));
    ASSERT_EQ(out.fft.size(), 5u);
    EXPECT_EQ(out.fft[0], Db100(60 + 10 * std::log10(2.0) - 1.0));
    EXPECT_EQ(out.fft[2], Db100(60.0));
    EXPECT_FALSE(spectrum(5, 60, ComplexResultType(6, 4)).aggregate(out, 2, false));

    FFTResults c = spectrum(100, 0);
    for (int i = 0; i < 100; ++i)
        c.fft[static_cast<std::size_t>(i)] = Db100(static_cast<double>(i));
    EXPECT_EQ(c.cutToRange(out, FrequencyTotal(101.0), FrequencyTotal(199.0)), 11);
    ASSERT_EQ(out.fft.size(), 9u);
    EXPECT_EQ(out.fft[0], Db100(11.0));
    EXPECT_EQ(out.fftFreqInfo.lowestLineNo, 11);
    EXPECT_EQ(c.cutToRange(out, FrequencyTotal(199.0), FrequencyTotal(101.0)), -1);
    EXPECT_EQ(out.fft, c.fft);
}

TEST(FFTRealResultsTest, CrossSpectrumValues) {
    FFTResults source = spectrum(4, 0);
    source.seqInfo.chan = 1;
    source.spectInfo.window = 1;
    std::array<std::vector<double>, 3> vectors;
    vectors[0].assign(400, 3.0);
    vectors[1].assign(399, 4.0);
    vectors[2] = {0.1, 0.2};

    const FFTRealResults abs(vectors, ComplexResultType(80, 27), source, 3);
    EXPECT_EQ(abs.realFFT.size(), 399u);
    EXPECT_DOUBLE_EQ(abs.realFFT[0], 5.0);
    EXPECT_EQ(abs.seqInfo.seqType, 5);
    EXPECT_EQ(abs.seqInfo.resultType, ComplexResultType(80, 27));
    EXPECT_EQ(abs.spectInfo, source.spectInfo);
    EXPECT_EQ(abs.fftFreqInfo, source.fftFreqInfo);
    EXPECT_EQ(abs.csChannelNo, 3);

    EXPECT_EQ(FFTRealResults(vectors, ComplexResultType(81, 27), source, 3).realFFT, vectors[2]);
    EXPECT_EQ(FFTRealResults(vectors, ComplexResultType(82, 0), source, 3).realFFT, vectors[0]);
    EXPECT_TRUE(FFTRealResults(vectors, ComplexResultType(82, 27), source, 3).realFFT.empty());

    FFTRealResults named = abs;
    named.seqInfo.userName = L"Mine";
    std::wstring name;
    named.getDisplayName(name);
    EXPECT_EQ(name, L"Mine");
    abs.getDisplayName(name);
    EXPECT_TRUE(name.ends_with(L" (2-3)")) << name;

    int status = -1;
    EXPECT_DOUBLE_EQ(abs.getRealValue(398, status), 5.0);
    EXPECT_EQ(status, 0);
    abs.getRealValue(399, status);
    EXPECT_EQ(status, 3);
    FFTRealResults out;
    EXPECT_FALSE(abs.aggregateReal(out, 2));
    EXPECT_EQ(out.realFFT.size(), 399u);
}

}  // namespace
