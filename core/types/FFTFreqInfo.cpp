#include "core/types/FFTFreqInfo.hpp"

#include <algorithm>
#include <cmath>

#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/SpectrumInfo.hpp"

namespace {

// log2 the way the analysers compute it, so that spacings match theirs bit for bit.
double log2Of(double x) {
    return std::log10(x) / 0.3010299956639812;
}

int lineOrNone(double line) {
    if (!std::isfinite(line) || line < 0 || line > 2147483647.0)
        return -1;
    return static_cast<int>(line);
}

}  // namespace

int FFTFreqInfo::getUnaggregatedIndex(int i) const {
    if (freqAgregLevel < 2)
        return i;
    if (isTotal(i))
        return nofLines * freqAgregLevel + (i - nofLines);
    return i * freqAgregLevel;
}

double FFTFreqInfo::getLineFreq(int i) const {
    return (getUnaggregatedIndex(i) + static_cast<double>(lowestLineNo)) * deltaFreq;
}

int FFTFreqInfo::getLineNearest(double f) const {
    if (deltaFreq == 0)
        return -1;
    return lineOrNone(std::floor(f / deltaFreq + 0.5) - lowestLineNo);
}

int FFTFreqInfo::getLineCeil(double f) const {
    if (deltaFreq == 0)
        return -1;
    return lineOrNone(std::ceil(f / deltaFreq) - lowestLineNo);
}

int FFTFreqInfo::getLineFloor(double f) const {
    if (deltaFreq == 0)
        return -1;
    return lineOrNone(std::floor(f / deltaFreq) - lowestLineNo);
}

namespace {

int lineIndex(const FFTFreqInfo& layout, int line) {
    if (line < 0)
        return -1;
    const int index = line / std::max(1, layout.freqAgregLevel);
    return index < layout.nofLines ? index : -1;
}

int totalIndex(const FFTFreqInfo& layout, const FrequencyTotal& position) {
    if (position.totalNo < 0 || position.totalNo >= layout.nofTotals)
        return -1;
    return layout.nofLines + position.totalNo;
}

}  // namespace

int FFTFreqInfo::getIndex(const FrequencyTotal& position) const {
    if (!position.hasFrequency())
        return totalIndex(*this, position);
    return lineIndex(*this, getLineNearest(position.freq()));
}

int FFTFreqInfo::getIndexCeil(const FrequencyTotal& position) const {
    if (!position.hasFrequency())
        return getIndex(position);
    return lineIndex(*this, getLineCeil(position.freq()));
}

int FFTFreqInfo::getIndexFloor(const FrequencyTotal& position) const {
    if (!position.hasFrequency())
        return getIndex(position);
    return lineIndex(*this, getLineFloor(position.freq()));
}

int FFTFreqInfo::getNearestLine(double& f) const {
    if (nofLines <= 0)
        return -1;
    const int level = std::max(1, freqAgregLevel);
    const int line = std::clamp(getLineNearest(f), 0, nofLines * level - 1) / level;
    f = getLineFreq(line);
    return line;
}

FrequencyTotal FFTFreqInfo::getFrequencyTotal(int i) const {
    if (isTotal(i))
        return FrequencyTotal::total(getTotalIndex(i));
    return FrequencyTotal(getLineFreq(i));
}

void FFTFreqInfo::getLineText(std::wstring& out, int i, bool appendUnit,
                              const SpectrumTextFormat& format) const {
    if (isTotal(i)) {
        out = getTotalText(getTotalIndex(i), totalFilters);
        return;
    }
    out = format.formatFixed(getLineFreq(i), format.precision);
    if (appendUnit)
        out += L" Hz";
}

void FFTFreqInfo::aggregate(FFTFreqInfo& out, int level) const {
    out = *this;
    if (level < 2)
        return;
    out.freqAgregLevel = level;
    out.nofLines = nofLines / level + (nofLines % level != 0 ? 1 : 0);
}

int FFTFreqInfo::cutToRange(FFTFreqInfo& out, const FrequencyTotal& from, const FrequencyTotal& to) const {
    out = *this;
    if (to < from)
        return -1;
    int first = getIndexCeil(from);
    int last = getIndexFloor(to);
    if (nofLines > 0) {
        if (from < getFrequencyTotal(0))
            first = 0;
        if (!to.hasFrequency() || to > getFrequencyTotal(nofLines - 1))
            last = nofLines - 1;
    }
    if (first >= 0 && last >= first && last < nofLines) {
        out.nofLines = last - first + 1;
        out.nofTotals = 0;
        // Line numbers count unaggregated lines.
        out.lowestLineNo = lowestLineNo + first * std::max(1, freqAgregLevel);
        return first;
    }
    out.nofLines = 0;
    out.nofTotals = 0;
    return -1;
}

bool FFTFreqInfo::merge(const FFTFreqInfo& other) {
    if (lowestLineNo != other.lowestLineNo || nofLines != other.nofLines || deltaFreq != other.deltaFreq)
        return false;
    nofTotals = std::max(nofTotals, other.nofTotals);
    mergeTotalFilters(totalFilters, nofTotals, other.totalFilters);
    return true;
}

bool FFTFreqInfo::mapIndex(int i, const FFTFreqInfo& source, int& out) const {
    if (i < 0 || i >= source.getCount())
        return false;
    if (source.isTotal(i)) {
        out = source.getTotalIndex(i) + nofLines;
        return out < getCount();
    }
    out = i + source.lowestLineNo - lowestLineNo;
    return out >= 0 && out < nofLines;
}

void FFTFreqInfo::setDeltaFreq(const SpectrumInfo& spectrumInfo) {
    deltaFreq = computeDeltaFreq(spectrumInfo.samplingRate.f, nofLines, spectrumInfo.band.f);
}

double computeDeltaFreq(double samplingRate, int nofLines, double band) {
    if (nofLines < 2 || !(samplingRate > 0) || !(band > 0))
        return 0;
    const double fftLength = 2 * std::pow(2.0, std::ceil(log2Of(nofLines)));
    const double d = samplingRate / fftLength;
    const double k = std::floor(log2Of((nofLines - 1) * d / band));
    return d / std::pow(2.0, k);
}
