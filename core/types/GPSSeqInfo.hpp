#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a GPS sequence: `mask` says which fix values its records hold.
class GPSSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    GPSSeqInfo() = default;
    // The added members start at their defaults.
    explicit GPSSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    GPSSeqInfo(const GPSSeqInfo&) = default;
    GPSSeqInfo& operator=(const GPSSeqInfo&) = default;
    ~GPSSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `mask`.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const GPSSeqInfo& other, bool loose) const;

    std::uint32_t mask = 0;
};

extern template class ResultBaseEx<GPSSeqInfo>;
