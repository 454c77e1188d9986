#pragma once

#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/FrequencyTotal.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/OctaveHistogramInfo.hpp"
#include "core/types/OctaveResults.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/StatInfo.hpp"

// Octave-band statistical levels of one record: a table with one row per statistic of `statInfo`,
// each row `octHistInfo.nofHistograms` values long (one per band). The table is the vector base.
class OctaveStatResults : public ResultBaseEx<SeqInfo>, public std::vector<Db100> {
public:
    OctaveStatResults() = default;
    explicit OctaveStatResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    OctaveStatResults(const OctaveStatResults&) = default;
    OctaveStatResults& operator=(const OctaveStatResults&) = default;
    ~OctaveStatResults() override = default;

    int rowLength() const { return octHistInfo.nofHistograms; }

    // `out` becomes a fresh spectrum of this record's descriptor and bands, without overload; then
    // row `row` fills its band values. False (with `out` reset all the same) for a negative row or
    // one the table does not hold whole.
    virtual bool getOctaveResults(OctaveResults& out, int row) const;
    // `out` becomes this record with only the bands between the two positions in every row; the
    // first kept band, -1 when the range holds none.
    virtual int extractBands(OctaveStatResults& out, const FrequencyTotal& from,
                             const FrequencyTotal& to) const;

    StatInfo statInfo;
    OctaveFreqInfo octFreqInfo;
    OctaveHistogramInfo octHistInfo;
};
