#pragma once

#include "core/types/FFTSeqInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SoundIntensityInfo.hpp"

// Descriptor of a sound intensity sequence: FFT spectra of a two-channel probe.
class SoundIntensitySeqInfo : public FFTSeqInfo {
public:
    SoundIntensitySeqInfo() = default;
    // The added members start at their defaults.
    explicit SoundIntensitySeqInfo(const SeqInfo& info) : FFTSeqInfo(info) {}
    SoundIntensitySeqInfo(const SoundIntensitySeqInfo&) = default;
    SoundIntensitySeqInfo& operator=(const SoundIntensitySeqInfo&) = default;
    ~SoundIntensitySeqInfo() override = default;

    using FFTSeqInfo::isCompatible;
    // Records of the two sequences can be combined: what the FFT spectra need and the same probe settings.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const SoundIntensitySeqInfo& other, bool loose) const;

    SoundIntensityInfo soundIntensityInfo;
};

extern template class ResultBaseEx<SoundIntensitySeqInfo>;
