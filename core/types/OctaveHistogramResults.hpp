#pragma once

#include <vector>

#include "core/types/HistogramResults.hpp"
#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/OctaveHistogramInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Level histograms of a spectrum: one histogram per band, all with the classes of `octHistInfo`.
class OctaveHistogramResults : public ResultBaseEx<SeqInfo> {
public:
    OctaveHistogramResults() = default;
    explicit OctaveHistogramResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    OctaveHistogramResults(const OctaveHistogramResults&) = default;
    OctaveHistogramResults& operator=(const OctaveHistogramResults&) = default;
    ~OctaveHistogramResults() override = default;

    OctaveFreqInfo octFreqInfo;
    OctaveHistogramInfo octHistInfo;
    std::vector<HistogramResults> octHistogram;
};
