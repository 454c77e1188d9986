#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/types/FilterType.hpp"
#include "core/types/FrequencyTotal.hpp"
#include "core/types/SpectrumTextFormat.hpp"

class SpectrumInfo;

// Line layout of an FFT spectrum: `nofLines` lines from line number `lowestLineNo` on, `deltaFreq`
// apart, followed by `nofTotals` broadband totals.
class FFTFreqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    FFTFreqInfo() = default;
    FFTFreqInfo(const FFTFreqInfo&) = default;
    FFTFreqInfo& operator=(const FFTFreqInfo&) = default;
    virtual ~FFTFreqInfo() = default;

    // The filters of the totals are not compared.
    bool operator==(const FFTFreqInfo& other) const {
        return lowestLineNo == other.lowestLineNo && nofLines == other.nofLines &&
               nofTotals == other.nofTotals && freqAgregLevel == other.freqAgregLevel &&
               deltaFreq == other.deltaFreq;
    }

    int getCount() const { return nofLines + nofTotals; }
    bool isTotal(int i) const { return i >= nofLines; }
    int getTotalIndex(int i) const { return i - nofLines; }
    int getUnaggregatedIndex(int i) const;

    double getLineFreq(int i) const;
    // Line of a frequency counted from `lowestLineNo` (unaggregated); -1 without spacing or below it.
    int getLineNearest(double f) const;
    int getLineCeil(double f) const;
    int getLineFloor(double f) const;

    // Index of a position, -1 when it has none. A frequency finds a line only, a total number a total.
    int getIndex(const FrequencyTotal& position) const;
    int getIndexCeil(const FrequencyTotal& position) const;
    int getIndexFloor(const FrequencyTotal& position) const;
    // Index of the line nearest to f; f becomes its frequency. -1 without lines.
    int getNearestLine(double& f) const;
    FrequencyTotal getFrequencyTotal(int i) const;

    void getLineText(std::wstring& out, int i, bool appendUnit, const SpectrumTextFormat& format) const;

    void aggregate(FFTFreqInfo& out, int level) const;
    int cutToRange(FFTFreqInfo& out, const FrequencyTotal& from, const FrequencyTotal& to) const;
    // Only layouts of the same lines merge; false leaves this one unchanged.
    bool merge(const FFTFreqInfo& other);
    bool mapIndex(int i, const FFTFreqInfo& source, int& out) const;

    void setTotalFilter(const FilterType& filterType) { totalFilters.assign(1, filterType); }
    void setDeltaFreq(const SpectrumInfo& spectrumInfo);

    void clear() {
        nofLines = 0;
        nofTotals = 0;
    }

    std::int32_t lowestLineNo = 0;
    std::int32_t nofLines = 0;
    std::int32_t nofTotals = 0;
    std::vector<FilterType> totalFilters;
    std::int32_t freqAgregLevel = 1;
    double deltaFreq = 0.0;  // line spacing, Hz
};

// Line spacing of an analysis: the sampling rate over the FFT length (twice the next power of two of
// the line count), scaled by a power of two so that the lines span between one and two bandwidths.
// 0 when there are fewer than two lines or the rate or bandwidth is not positive.
double computeDeltaFreq(double samplingRate, int nofLines, double band);
