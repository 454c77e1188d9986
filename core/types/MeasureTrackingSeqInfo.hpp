#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a measurement-tracking sequence.
class MeasureTrackingSeqInfo : public SeqInfo {
public:
    MeasureTrackingSeqInfo() = default;
    // The added members start at their defaults.
    explicit MeasureTrackingSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    MeasureTrackingSeqInfo(const MeasureTrackingSeqInfo&) = default;
    MeasureTrackingSeqInfo& operator=(const MeasureTrackingSeqInfo&) = default;
    ~MeasureTrackingSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `trackingParam1`, `trackingParam2`.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const MeasureTrackingSeqInfo& other, bool loose) const;

    std::int32_t trackingParam1 = 0;
    std::int32_t trackingParam2 = 0;
};

extern template class ResultBaseEx<MeasureTrackingSeqInfo>;
