#pragma once

#include <cstdint>
#include <vector>

#include "core/types/HistogramInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// A level histogram of one record: one count per class of `histInfo`.
class HistogramResults : public ResultBaseEx<SeqInfo> {
public:
    // Version 0 stored 32-bit counts under "vec".
    static constexpr unsigned int classVersion = 1;

    HistogramResults() = default;
    explicit HistogramResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    HistogramResults(const HistogramResults&) = default;
    HistogramResults& operator=(const HistogramResults&) = default;
    ~HistogramResults() override = default;

    // Takes the 32-bit counts of the old stored form, sign and all.
    void setCountsFromVersion0(const std::vector<std::int32_t>& counts) {
        histogram.assign(counts.begin(), counts.end());
    }

    HistogramInfo histInfo;
    std::vector<std::int64_t> histogram;
};
