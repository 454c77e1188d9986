#pragma once

#include <vector>

#include "core/types/OctaveResults.hpp"

// An octave spectrum whose values are not levels: one double per position, with the layout and
// settings of the octave record.
class OctaveRealResults : public OctaveResults {
public:
    OctaveRealResults() = default;
    explicit OctaveRealResults(const SeqInfo& info) : OctaveResults(info) {}
    OctaveRealResults(const OctaveRealResults&) = default;
    OctaveRealResults& operator=(const OctaveRealResults&) = default;
    OctaveRealResults(OctaveRealResults&&) = default;
    OctaveRealResults& operator=(OctaveRealResults&&) = default;
    ~OctaveRealResults() override = default;

    bool isEmpty() const override { return realOctaves.empty(); }
    int getCount() const override { return static_cast<int>(realOctaves.size()); }
    void getValues(std::vector<double>& out) const override { out = realOctaves; }

    virtual bool hasSameInfo(const OctaveRealResults& other) const { return seqInfo == other.seqInfo; }
    using OctaveResults::hasSameInfo;
    // Real spectra are not aggregated: a copy, true only for level < 2.
    virtual bool aggregateReal(OctaveRealResults& target, int level) const;
    virtual double getRealValue(int i, int& status) const;
    virtual int cutRealToRange(OctaveRealResults& target, const FrequencyTotal& from,
                               const FrequencyTotal& to) const;

    std::vector<double> realOctaves;
};
