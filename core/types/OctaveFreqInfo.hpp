#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/FilterType.hpp"
#include "core/types/FrequencyTotal.hpp"
#include "core/types/SpectrumTextFormat.hpp"

// Band layout of a fractional-octave spectrum. A spectrum with this layout holds `nofOctaves` band
// levels, lowest band first, followed by `nofTotals` broadband totals. The layout does not know its
// fraction: operations that need it take the octaves type t (0 1/1, 1 1/3, 2 1/6, 3 1/12), which
// callers take from the record's result kind.
class OctaveFreqInfo {
public:
    // Class version of the stored form: base from 1.
    static constexpr unsigned int classVersion = 1;

    OctaveFreqInfo() = default;
    OctaveFreqInfo(const OctaveFreqInfo&) = default;
    OctaveFreqInfo& operator=(const OctaveFreqInfo&) = default;
    virtual ~OctaveFreqInfo() = default;

    bool operator==(const OctaveFreqInfo&) const = default;

    double getLowestFreq() const { return lowestFreq.toDouble(); }
    void setLowestFreq(double f) { lowestFreq = Int100(f); }

    int getCount() const { return nofOctaves + nofTotals; }
    bool isTotal(int i) const { return i >= nofOctaves && i < nofOctaves + nofTotals; }
    int getTotalIndex(int i) const { return i - nofOctaves; }
    // The index in the layout this one was aggregated from.
    int getUnaggregatedIndex(int i) const;

    // Nominal or exact frequency of band i; 0 when `lowestFreq` is not a nominal frequency of t, and,
    // for the nominal one, when the band lies beyond the table.
    double getBandFreq(int i, int t, bool nominal) const;
    // The position of index i: a total by number, a band by its nominal frequency.
    FrequencyTotal getFrequencyTotal(int i, int t) const;

    // Index of a position, -1 when it has none. A frequency finds a band only, a total number a total
    // only. The exact form needs a nominal frequency; the others serve frequencies in between.
    int getIndex(const FrequencyTotal& position, int t) const;
    int getIndexCeil(const FrequencyTotal& position, int t) const;
    int getIndexFloor(const FrequencyTotal& position, int t) const;
    int getIndexNearest(const FrequencyTotal& position, int t) const;
    // Band nearest to x (a tie goes to the upper band); -1 for an unknown type or a layout without bands.
    int getNearestBand(double x, int t) const;

    // "Total" with the total's filter, or the band's nominal frequency with as many decimals as it has.
    void getBandText(std::wstring& out, int i, bool withUnit, int t, const SpectrumTextFormat& format) const;

    // out = this layout with `level` bands joined into one (level < 2 copies).
    void aggregate(OctaveFreqInfo& out, int level) const;
    // out = the bands between two positions, without totals; the first kept index, -1 for none.
    int cutToRange(OctaveFreqInfo& out, const FrequencyTotal& from, const FrequencyTotal& to, int t) const;
    // Widens this layout to hold the other's bands and totals; totals whose filters differ get no
    // single filter.
    bool merge(const OctaveFreqInfo& other);
    // Index in this layout of index i of `source`; false when it has none.
    bool mapIndex(int i, const OctaveFreqInfo& source, int t, int& out) const;

    // No bands, no totals; the rest stays.
    void clear() {
        nofOctaves = 0;
        nofTotals = 0;
    }

    Int100 lowestFreq = Int100::fromRaw(80);  // centre of band 0, hundredths of a Hz
    std::int32_t nofOctaves = 0;
    std::int32_t nofTotals = 0;
    std::vector<FilterType> totalFilters;  // total 0 first; may be shorter than nofTotals
    std::int32_t base = 2;                 // 2 or 10; version 1
    std::int32_t freqAgregLevel = 1;       // unaggregated bands per band
};

// The whole table of an octaves type with three totals.
OctaveFreqInfo makeFullRangeFreqInfo(int octavesType, int base);

// The display text of a total, with its filter's name when it has one.
std::wstring getTotalText(int totalIndex, const std::vector<FilterType>& totalFilters);

// Merges the filter lists of two layouts after `mine` was resized to `nofTotals`.
void mergeTotalFilters(std::vector<FilterType>& mine, int nofTotals, const std::vector<FilterType>& other);
