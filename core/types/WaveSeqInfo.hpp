#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a wave-envelope sequence.
class WaveSeqInfo : public SeqInfo {
public:
    WaveSeqInfo() = default;
    // The added members start at their defaults.
    explicit WaveSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    WaveSeqInfo(const WaveSeqInfo&) = default;
    WaveSeqInfo& operator=(const WaveSeqInfo&) = default;
    ~WaveSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `waveParam`.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const WaveSeqInfo& other, bool loose) const;

    std::int32_t waveParam = 0;
};

extern template class ResultBaseEx<WaveSeqInfo>;
