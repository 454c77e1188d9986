#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/VibDoseInfo.hpp"

// Descriptor of a vibration-dose sequence: the dose settings its records were computed with.
class VibDoseSeqInfo : public SeqInfo {
public:
    VibDoseSeqInfo() = default;
    // The added members start at their defaults (default dose settings).
    explicit VibDoseSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    VibDoseSeqInfo(const VibDoseSeqInfo&) = default;
    VibDoseSeqInfo& operator=(const VibDoseSeqInfo&) = default;
    ~VibDoseSeqInfo() override = default;

    // Records of the two sequences can be combined: the same parameters and, unless `loose`, the
    // same dose settings. The descriptor parts are not compared.
    virtual bool isCompatible(const VibDoseSeqInfo& other, bool loose) const;

    VibDoseInfo doseInfo;
    std::int32_t doseParam1 = 0;
    std::int32_t doseParam2 = 0;
};

extern template class ResultBaseEx<VibDoseSeqInfo>;
