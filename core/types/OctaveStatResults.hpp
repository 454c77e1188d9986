#pragma once

#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/FrequencyTotal.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/OctaveHistogramInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

class OctaveResults;

// Statistical levels of a spectrum: the vector holds one row per Ln level (`lnLevels`), each row one
// level per band (`octHistInfo.nofHistograms` long), rows one after the other.
class OctaveStatResults : public ResultBaseEx<SeqInfo>, public std::vector<Db100> {
public:
    OctaveStatResults() = default;
    explicit OctaveStatResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    OctaveStatResults(const OctaveStatResults&) = default;
    OctaveStatResults& operator=(const OctaveStatResults&) = default;
    OctaveStatResults(OctaveStatResults&&) = default;
    OctaveStatResults& operator=(OctaveStatResults&&) = default;
    ~OctaveStatResults() override = default;

    virtual bool hasSameInfo(const OctaveStatResults&) const { return false; }
    // The spectrum of one row (row 0 is L1); false, with a spectrum without values, when the table
    // has no such row.
    virtual bool getLnSpectrum(OctaveResults& target, int row) const;
    // Keeps the bands between two positions in every row; the first kept band or -1 (plain copy).
    virtual int cutToRange(OctaveStatResults& target, const FrequencyTotal& from,
                           const FrequencyTotal& to) const;

    std::vector<std::int32_t> lnLevels;
    OctaveFreqInfo octFreqInfo;
    OctaveHistogramInfo octHistInfo;
};

// Result kind (sub-type) of the spectrum of an octaves type: 4 for 1/1, 6 for 1/3, 28 for 1/6 and 33
// for 1/12; -1 otherwise.
std::int32_t octaveSpectrumSubType(int octavesType);
