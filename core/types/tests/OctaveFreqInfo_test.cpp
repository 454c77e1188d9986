#include <gtest/gtest.h>

#include <cmath>

#include "core/types/FFTFreqInfo.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/SpectrumInfo.hpp"

namespace {

constexpr int third = 1;

// 31 third-octave bands from 20 Hz with three totals.
OctaveFreqInfo audioThirds() {
    OctaveFreqInfo l;
    l.setLowestFreq(20);
    l.nofOctaves = 31;
    l.nofTotals = 3;
    l.totalFilters = {FilterType(0, false, 2), FilterType(0, false, 3), FilterType(0, false, 0)};
    return l;
}

TEST(OctaveFreqInfoTest, DefaultsAndFullRange) {
    const OctaveFreqInfo d;
    EXPECT_DOUBLE_EQ(d.getLowestFreq(), 0.8);
    EXPECT_EQ(d.nofOctaves, 0);
    EXPECT_EQ(d.nofTotals, 0);
    EXPECT_EQ(d.base, 2);
    EXPECT_EQ(d.freqAgregLevel, 1);

    struct Case {
        int type, base, bands;
        double low;
    };
    for (const Case& c : {Case{1, 2, 60, 0.1}, Case{0, 10, 20, 0.13}, Case{2, 10, 90, 0.75},
                          Case{3, 2, 180, 0.71}, Case{128, 10, 0, 0.8}}) {
        const OctaveFreqInfo l = makeFullRangeFreqInfo(c.type, c.base);
        EXPECT_EQ(l.nofOctaves, c.bands);
        EXPECT_EQ(l.nofTotals, 3);
        EXPECT_EQ(l.base, c.base);
        EXPECT_DOUBLE_EQ(l.getLowestFreq(), c.low);  // hundredths: 0.125 Hz is held as 0.13
        if (c.bands > 0) {
            EXPECT_EQ(l.getIndex(l.getFrequencyTotal(c.bands - 1, c.type), c.type), c.bands - 1);
        }
    }
}

TEST(OctaveFreqInfoTest, IndexOfPositions) {
    const OctaveFreqInfo l = audioThirds();
    EXPECT_EQ(l.getIndex(FrequencyTotal(1000.0), third), 17);
    EXPECT_EQ(l.getIndex(FrequencyTotal::total(1), third), 32);
    EXPECT_EQ(l.getIndex(FrequencyTotal(1010.0), third), -1);
    EXPECT_EQ(l.getIndex(FrequencyTotal(16.0), third), -1);
    // A frequency above the bands never lands on a total; a total number beyond the totals has none.
    EXPECT_EQ(l.getIndex(FrequencyTotal(25000.0), third), -1);
    EXPECT_EQ(l.getIndex(FrequencyTotal::total(3), third), -1);
    EXPECT_EQ(l.getIndexCeil(FrequencyTotal(1010.0), third), 18);
    EXPECT_EQ(l.getIndexFloor(FrequencyTotal(1010.0), third), 17);
    EXPECT_EQ(l.getIndexNearest(FrequencyTotal(1100.0), third), 17);
    EXPECT_EQ(l.getIndexNearest(FrequencyTotal(1125.0), third), 18);  // tie goes up
    EXPECT_EQ(l.getIndexNearest(FrequencyTotal(5.0), third), 0);
    EXPECT_EQ(l.getIndexNearest(FrequencyTotal(90000.0), third), 30);

    for (int i = 0; i < l.getCount(); ++i)
        EXPECT_EQ(l.getIndex(l.getFrequencyTotal(i, third), third), i);
}

TEST(OctaveFreqInfoTest, BandFrequenciesAndAggregation) {
    OctaveFreqInfo l = audioThirds();
    OctaveFreqInfo agg;
    l.aggregate(agg, 1);
    EXPECT_EQ(agg, l);
    l.aggregate(agg, 3);
    EXPECT_EQ(agg.nofOctaves, 11);
    EXPECT_EQ(agg.freqAgregLevel, 3);
    EXPECT_EQ(agg.nofTotals, 3);
    EXPECT_DOUBLE_EQ(agg.getBandFreq(2, third, true), 80);
    EXPECT_EQ(agg.getUnaggregatedIndex(11), 11 * 3);
    EXPECT_EQ(agg.getIndex(FrequencyTotal(80.0), third), 2);
    EXPECT_EQ(agg.getIndex(FrequencyTotal(100.0), third), 2);
    EXPECT_EQ(agg.getIndex(FrequencyTotal::total(0), third), 11);

    const OctaveFreqInfo sixth = makeFullRangeFreqInfo(2, 2);
    EXPECT_NEAR(sixth.getBandFreq(29, 2, false), 1000 * std::pow(2.0, -34.0 / 6 + 1.0 / 12), 1e-9);
    EXPECT_DOUBLE_EQ(sixth.getBandFreq(29, 2, true), 20.9);
    EXPECT_EQ(sixth.getBandFreq(90, 2, true), 0);  // beyond the table
    EXPECT_GT(sixth.getBandFreq(90, 2, false), 21000);

    OctaveFreqInfo off = l;
    off.setLowestFreq(21);
    EXPECT_EQ(off.getBandFreq(0, third, true), 0);
    EXPECT_EQ(off.getBandFreq(0, third, false), 0);
}

TEST(OctaveFreqInfoTest, BandTexts) {
    OctaveFreqInfo l = makeFullRangeFreqInfo(third, 2);
    l.totalFilters = {FilterType(0, false, 2)};
    SpectrumTextFormat comma;
    comma.decimalPoint = L',';
    const std::pair<double, std::wstring> cases[] = {
        {0.315, L"0,315"}, {31.5, L"31,5"}, {16, L"16"},   {1.25, L"1,25"},
        {12.5, L"12,5"},   {1000, L"1000"}, {0.1, L"0,1"},
    };
    std::wstring text;
    for (const auto& [f, expected] : cases) {
        l.getBandText(text, l.getIndex(FrequencyTotal(f), third), false, third, comma);
        EXPECT_EQ(text, expected);
    }
    l.getBandText(text, l.getIndex(FrequencyTotal(63.0), third), true, third, {});
    EXPECT_EQ(text, L"63 Hz");
    l.getBandText(text, 60, true, third, {});
    EXPECT_EQ(text, L"Total " + FilterType(0, false, 2).getName());
    l.getBandText(text, 61, true, third, {});
    EXPECT_EQ(text, L"Total");
}

TEST(OctaveFreqInfoTest, CutToRange) {
    const OctaveFreqInfo l = audioThirds();
    OctaveFreqInfo out;
    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(1000.0), FrequencyTotal(100.0), third), -1);
    EXPECT_EQ(out, l);

    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(5.0), FrequencyTotal(1000.0), third), 0);
    EXPECT_EQ(out.nofOctaves, 18);
    EXPECT_EQ(out.nofTotals, 0);
    EXPECT_DOUBLE_EQ(out.getLowestFreq(), 20);

    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(90.0), FrequencyTotal(1010.0), third), 7);
    EXPECT_EQ(out.nofOctaves, 11);
    EXPECT_DOUBLE_EQ(out.getLowestFreq(), 100);

    // Past the last band, or up to a total, ends with the last band.
    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(10000.0), FrequencyTotal(50000.0), third), 27);
    EXPECT_EQ(out.nofOctaves, 4);
    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(10000.0), FrequencyTotal::total(2), third), 27);
    EXPECT_EQ(out.nofOctaves, 4);

    // Nothing between two neighbouring bands, or from a total on.
    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(1010.0), FrequencyTotal(1100.0), third), -1);
    EXPECT_EQ(out.getCount(), 0);
    EXPECT_EQ(l.cutToRange(out, FrequencyTotal::total(0), FrequencyTotal::total(2), third), -1);
}

TEST(OctaveFreqInfoTest, MergeAndMapIndex) {
    OctaveFreqInfo a = audioThirds();
    OctaveFreqInfo b = audioThirds();
    b.setLowestFreq(10);
    b.nofOctaves = 20;
    b.nofTotals = 4;
    b.totalFilters = {FilterType(0, false, 1), FilterType(0, false, 3)};
    EXPECT_TRUE(a.merge(b));
    EXPECT_DOUBLE_EQ(a.getLowestFreq(), 10);
    EXPECT_EQ(a.nofOctaves, 31);
    EXPECT_EQ(a.nofTotals, 4);
    ASSERT_EQ(a.totalFilters.size(), 4u);
    EXPECT_EQ(a.totalFilters[0], FilterType(0, false, 0xFFFF));
    EXPECT_EQ(a.totalFilters[1], FilterType(0, false, 3));
    EXPECT_EQ(a.totalFilters[2].filter, 0xFFFF);
    EXPECT_EQ(a.totalFilters[3], FilterType());

    const OctaveFreqInfo src = audioThirds();  // from 20 Hz
    OctaveFreqInfo dst = audioThirds();
    dst.setLowestFreq(10);
    dst.nofOctaves = 34;
    int out = -1;
    EXPECT_TRUE(dst.mapIndex(0, src, third, out));
    EXPECT_EQ(out, 3);
    EXPECT_TRUE(dst.mapIndex(32, src, third, out));  // total 1
    EXPECT_EQ(out, 35);
    EXPECT_FALSE(src.mapIndex(0, dst, third, out));  // 10 Hz lies below 20 Hz
    OctaveFreqInfo bad = src;
    bad.setLowestFreq(21);
    EXPECT_FALSE(dst.mapIndex(0, bad, third, out));
    EXPECT_FALSE(dst.mapIndex(99, src, third, out));
}

TEST(FFTFreqInfoTest, LinesIndexesAndTexts) {
    FFTFreqInfo l;
    l.lowestLineNo = 2;
    l.nofLines = 100;
    l.nofTotals = 2;
    l.deltaFreq = 10;
    EXPECT_DOUBLE_EQ(l.getLineFreq(0), 20);
    EXPECT_EQ(l.getLineNearest(45), 3);  // 4.5 rounds up, minus the first line number
    EXPECT_EQ(l.getLineCeil(41), 3);
    EXPECT_EQ(l.getLineFloor(49), 2);
    EXPECT_EQ(l.getLineNearest(5), -1);
    EXPECT_EQ(l.getIndex(FrequencyTotal(500.0)), 48);
    EXPECT_EQ(l.getIndex(FrequencyTotal::total(1)), 101);
    EXPECT_EQ(l.getIndex(FrequencyTotal(5000.0)), -1);
    EXPECT_TRUE(l.isTotal(500));

    double f = 9999;
    EXPECT_EQ(l.getNearestLine(f), 99);
    EXPECT_DOUBLE_EQ(f, 1010);
    f = 0;
    EXPECT_EQ(l.getNearestLine(f), 0);
    EXPECT_DOUBLE_EQ(f, 20);

    FFTFreqInfo none;
    EXPECT_EQ(none.getLineNearest(100), -1);
    EXPECT_EQ(none.getNearestLine(f), -1);

    std::wstring text;
    SpectrumTextFormat format;
    format.precision = 1;
    l.getLineText(text, 1, true, format);
    EXPECT_EQ(text, L"30.0 Hz");
    l.setTotalFilter(FilterType(0, false, 2));
    l.getLineText(text, 100, false, format);
    EXPECT_EQ(text, L"Total " + FilterType(0, false, 2).getName());

    FFTFreqInfo agg;
    l.aggregate(agg, 3);
    EXPECT_EQ(agg.nofLines, 34);
    EXPECT_DOUBLE_EQ(agg.getLineFreq(1), 50);
    EXPECT_EQ(agg.getIndex(FrequencyTotal(80.0)), 2);
}

TEST(FFTFreqInfoTest, CutMergeMap) {
    FFTFreqInfo l;
    l.nofLines = 100;
    l.nofTotals = 2;
    l.deltaFreq = 10;
    FFTFreqInfo out;
    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(101.0), FrequencyTotal(199.0)), 11);
    EXPECT_EQ(out.nofLines, 9);
    EXPECT_EQ(out.nofTotals, 0);
    EXPECT_EQ(out.lowestLineNo, 11);
    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(500.0), FrequencyTotal(100000.0)), 50);
    EXPECT_EQ(out.nofLines, 50);
    EXPECT_EQ(l.cutToRange(out, FrequencyTotal(300.0), FrequencyTotal(200.0)), -1);
    EXPECT_EQ(out, l);

    FFTFreqInfo agg;
    l.aggregate(agg, 4);
    EXPECT_EQ(agg.cutToRange(out, FrequencyTotal(80.0), FrequencyTotal(200.0)), 2);
    EXPECT_DOUBLE_EQ(out.getLineFreq(0), agg.getLineFreq(2));

    FFTFreqInfo other = l;
    other.deltaFreq = 5;
    FFTFreqInfo merged = l;
    EXPECT_FALSE(merged.merge(other));
    EXPECT_EQ(merged, l);
    other = l;
    other.nofTotals = 3;
    EXPECT_TRUE(merged.merge(other));
    EXPECT_EQ(merged.nofTotals, 3);

    FFTFreqInfo shifted = l;
    shifted.lowestLineNo = 10;
    int idx = 0;
    EXPECT_TRUE(shifted.mapIndex(15, l, idx));
    EXPECT_EQ(idx, 5);
    EXPECT_FALSE(shifted.mapIndex(5, l, idx));
    EXPECT_TRUE(shifted.mapIndex(101, l, idx));
    EXPECT_EQ(idx, 101);
}

TEST(FFTFreqInfoTest, LineSpacing) {
    EXPECT_DOUBLE_EQ(computeDeltaFreq(48000, 1600, 20000), 23.4375);
    EXPECT_DOUBLE_EQ(computeDeltaFreq(48000, 1024, 20000), 23.4375 / 1.0);
    EXPECT_EQ(computeDeltaFreq(48000, 1, 20000), 0);
    EXPECT_EQ(computeDeltaFreq(48000, 1600, 0), 0);
    for (int lines : {100, 400, 800, 1600, 3200}) {
        for (double band : {1000.0, 2500.0, 20000.0}) {
            const double d = computeDeltaFreq(51200, lines, band);
            const double span = (lines - 1) * d / band;
            EXPECT_GE(span, 1.0) << lines << " " << band;
            EXPECT_LT(span, 2.0) << lines << " " << band;
        }
    }
    FFTFreqInfo l;
    l.nofLines = 1600;
    SpectrumInfo s;
    s.samplingRate = Frequency(48000);
    s.band = Frequency(20000);
    l.setDeltaFreq(s);
    EXPECT_DOUBLE_EQ(l.deltaFreq, 23.4375);
}

TEST(FrequencyTotalTest, Ordering) {
    const FrequencyTotal lo(100.0), hi(200.0), t0 = FrequencyTotal::total(0), t1 = FrequencyTotal::total(1);
    EXPECT_TRUE(lo < hi);
    EXPECT_TRUE(hi < t0);
    EXPECT_TRUE(t0 < t1);
    EXPECT_FALSE(t0 < hi);
    EXPECT_TRUE(lo <= lo);
    EXPECT_TRUE(t1 > t0);
    EXPECT_FALSE(t0 > t0);
    EXPECT_EQ(FrequencyTotal(), t0);
    EXPECT_FALSE(FrequencyTotal(0.0) == t0);
}

TEST(SpectrumInfoTest, DefaultsCopyCompareAndTexts) {
    SpectrumInfo s;
    EXPECT_EQ(s.filter, FilterType(1, false, 16384));
    EXPECT_EQ(s.window, 0);
    EXPECT_FALSE(s.timeConst.has_value());
    SpectrumInfo t = s;
    EXPECT_EQ(t, s);
    t.extra2 = std::array<std::int32_t, 3>{1, 2, 3};  // unstored members count too
    EXPECT_NE(t, s);
    s = t;
    EXPECT_EQ(t, s);
    s.timeConst = DateTimeSpan(125);
    EXPECT_FALSE(s.getEffectiveTimeConst().has_value());
    s.averaging = 1;
    EXPECT_EQ(s.getEffectiveTimeConst(), DateTimeSpan(125));

    EXPECT_EQ(SpectrumInfo::getWindowText(0), L"");
    EXPECT_EQ(SpectrumInfo::getWindowText(1), L"Hanning");
    EXPECT_EQ(SpectrumInfo::getWindowText(13), L"Triangle");
    EXPECT_EQ(SpectrumInfo::getWindowText(19), L"Exponential");
    EXPECT_EQ(SpectrumInfo::getWindowText(20), L"???");
    EXPECT_EQ(SpectrumInfo::getWindowText(-1), L"???");
    EXPECT_EQ(SpectrumInfo::getAveragingText(1), L"Exponential");
    EXPECT_EQ(SpectrumInfo::getAveragingText(2), L"???");
    EXPECT_EQ(SpectrumInfo::getRmsDetectorText(2), L"Slow");
    EXPECT_EQ(s.getRmsDetectorText(), L"");
    EXPECT_EQ(SpectrumInfo::getLoggerMaskText(0, true), L"-");
    EXPECT_EQ(SpectrumInfo::getLoggerMaskText(0x9, true), L"Leq, Lmax");
    EXPECT_EQ(SpectrumInfo::getLoggerMaskText(0x6, false), L"Peak, Min");
}

}  // namespace
