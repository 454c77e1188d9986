#include "core/types/OctaveFreqInfo.hpp"

#include <algorithm>
#include <cmath>

#include "core/base/ResString.hpp"
#include "core/types/FrequencyBandTables.hpp"

namespace {

constexpr unsigned totalText = 3082;

// A position given by a total number: its index, or -1 beyond the totals. Totals follow the bands
// whatever the aggregation level.
int totalIndex(const FrequencyTotal& position, int nofBands, int nofTotals) {
    if (position.totalNo < 0 || position.totalNo >= nofTotals)
        return -1;
    return nofBands + position.totalNo;
}

// Decimals a nominal frequency needs: 0.315 three, 31.5 one, 16 none; none from 50 Hz up.
int bandDecimals(double f) {
    if (f >= 50)
        return 0;
    const auto d = static_cast<long long>(std::floor((f - std::floor(f)) * 1000 + 0.5));
    if (d % 10 != 0)
        return 3;
    if ((d / 10) % 10 != 0)
        return 2;
    if ((d / 100) % 10 != 0)
        return 1;
    return 0;
}

}  // namespace

int OctaveFreqInfo::getUnaggregatedIndex(int i) const {
    if (freqAgregLevel < 2)
        return i;
    if (isTotal(i))
        return nofOctaves * freqAgregLevel + (i - nofOctaves);
    return i * freqAgregLevel;
}

double OctaveFreqInfo::getBandFreq(int i, int t, bool nominal) const {
    const double low = getLowestFreq();
    if (findNominalFreq(low, t, base) < 0)
        return 0;
    const int k = getUnaggregatedIndex(i);
    return nominal ? getNominalBandFreq(k, low, t, base) : getExactBandFreq(k, low, t, base);
}

FrequencyTotal OctaveFreqInfo::getFrequencyTotal(int i, int t) const {
    if (isTotal(i))
        return FrequencyTotal::total(getTotalIndex(i));
    return FrequencyTotal(getBandFreq(i, t, true));
}

namespace {

using Finder = int (*)(double, int, int);

int bandIndex(const OctaveFreqInfo& layout, double f, int t, Finder find) {
    const int b = find(f, t, layout.base);
    const int c = find(layout.getLowestFreq(), t, layout.base);
    if (b < 0 || c < 0 || b - c < 0)
        return -1;
    const int index = (b - c) / std::max(1, layout.freqAgregLevel);
    return index < layout.nofOctaves ? index : -1;
}

}  // namespace

int OctaveFreqInfo::getIndex(const FrequencyTotal& position, int t) const {
    if (!position.hasFrequency())
        return totalIndex(position, nofOctaves, nofTotals);
    return bandIndex(*this, position.freq(), t, &findNominalFreq);
}

int OctaveFreqInfo::getIndexCeil(const FrequencyTotal& position, int t) const {
    if (!position.hasFrequency())
        return getIndex(position, t);
    return bandIndex(*this, position.freq(), t, &findNominalFreqCeil);
}

int OctaveFreqInfo::getIndexFloor(const FrequencyTotal& position, int t) const {
    if (!position.hasFrequency())
        return getIndex(position, t);
    return bandIndex(*this, position.freq(), t, &findNominalFreqFloor);
}

int OctaveFreqInfo::getIndexNearest(const FrequencyTotal& position, int t) const {
    if (!position.hasFrequency())
        return getIndex(position, t);
    return getNearestBand(position.freq(), t);
}

int OctaveFreqInfo::getNearestBand(double x, int t) const {
    const auto table = getNominalFreqTable(t, base);
    if (table.empty() || nofOctaves <= 0)
        return -1;
    const int level = std::max(1, freqAgregLevel);
    const int c = findNominalFreq(getLowestFreq(), t, base);
    if (c < 0 || x < getLowestFreq())
        return 0;
    // Walk the unaggregated bands; the result is the band that holds the nearest one.
    const int bands = nofOctaves * level;
    const int tableSize = static_cast<int>(table.size());
    int nearest = bands - 1;
    for (int i = 1; i < bands && c + i < tableSize; ++i) {
        if (x < table[c + i]) {
            nearest = std::fabs(x - table[c + i - 1]) < std::fabs(x - table[c + i]) ? i - 1 : i;
            break;
        }
    }
    return std::min(nearest / level, nofOctaves - 1);
}

std::wstring getTotalText(int totalIndex, const std::vector<FilterType>& totalFilters) {
    std::wstring text = LoadResString(totalText);
    if (totalIndex >= 0 && totalIndex < static_cast<int>(totalFilters.size()))
        text += L" " + totalFilters[totalIndex].getName();
    return text;
}

void OctaveFreqInfo::getBandText(std::wstring& out, int i, bool withUnit, int t,
                                 const SpectrumTextFormat& format) const {
    if (isTotal(i)) {
        out = getTotalText(getTotalIndex(i), totalFilters);
        return;
    }
    const double f = getBandFreq(i, t, true);
    out = format.formatFixed(f, bandDecimals(f));
    if (withUnit)
        out += L" Hz";
}

void OctaveFreqInfo::aggregate(OctaveFreqInfo& out, int level) const {
    out = *this;
    if (level < 2)
        return;
    out.freqAgregLevel = level;
    out.nofOctaves = nofOctaves / level + (nofOctaves % level != 0 ? 1 : 0);
}

int OctaveFreqInfo::cutToRange(OctaveFreqInfo& out, const FrequencyTotal& from, const FrequencyTotal& to,
                               int t) const {
    out = *this;
    if (to < from)
        return -1;
    int first = getIndexCeil(from, t);
    int last = getIndexFloor(to, t);
    if (nofOctaves > 0) {
        if (from < getFrequencyTotal(0, t))
            first = 0;
        // A range that reaches past the last band (or into the totals, which a cut drops) ends there.
        if (!to.hasFrequency() || to > getFrequencyTotal(nofOctaves - 1, t))
            last = nofOctaves - 1;
    }
    if (first >= 0 && last >= first && last < nofOctaves) {
        out.nofOctaves = last - first + 1;
        out.nofTotals = 0;
        out.lowestFreq = Int100(getBandFreq(first, t, true));
        return first;
    }
    out.nofOctaves = 0;
    out.nofTotals = 0;
    return -1;
}

void mergeTotalFilters(std::vector<FilterType>& mine, int nofTotals, const std::vector<FilterType>& other) {
    mine.resize(static_cast<std::size_t>(std::max(0, nofTotals)));
    for (std::size_t i = 0; i < mine.size(); ++i) {
        if (i >= other.size() || !(mine[i] == other[i]))
            mine[i].filter = FilterType::noFilter;
    }
}

bool OctaveFreqInfo::merge(const OctaveFreqInfo& other) {
    lowestFreq = std::min(lowestFreq, other.lowestFreq);
    nofOctaves = std::max(nofOctaves, other.nofOctaves);
    nofTotals = std::max(nofTotals, other.nofTotals);
    mergeTotalFilters(totalFilters, nofTotals, other.totalFilters);
    return true;
}

bool OctaveFreqInfo::mapIndex(int i, const OctaveFreqInfo& source, int t, int& out) const {
    if (i < 0 || i >= source.getCount())
        return false;
    if (source.isTotal(i)) {
        out = source.getTotalIndex(i) + nofOctaves;
        return out >= 0 && out < getCount();
    }
    out = i;
    if (lowestFreq != source.lowestFreq) {
        const int sourceStart = findNominalFreq(source.getLowestFreq(), t, base);
        const int start = findNominalFreq(getLowestFreq(), t, base);
        if (sourceStart < 0 || start < 0)
            return false;
        out = i + sourceStart - start;
    }
    return out >= 0 && out < getCount() && !isTotal(out);
}

OctaveFreqInfo makeFullRangeFreqInfo(int octavesType, int base) {
    OctaveFreqInfo layout;
    layout.base = base;
    layout.nofTotals = 3;
    const BandRange range = getFullBandRange(octavesType, base);
    if (range.count > 0) {
        layout.lowestFreq = Int100(range.firstFreq);
        layout.nofOctaves = range.count;
    }
    return layout;
}
