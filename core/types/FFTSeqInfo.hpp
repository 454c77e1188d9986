#pragma once

#include "core/types/FFTFreqInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SpectrumInfo.hpp"

// Descriptor of an FFT-spectrum sequence: the analysis settings and the line layout.
class FFTSeqInfo : public SeqInfo {
public:
    FFTSeqInfo() = default;
    // The added members start at their defaults.
    explicit FFTSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    FFTSeqInfo(const FFTSeqInfo&) = default;
    FFTSeqInfo& operator=(const FFTSeqInfo&) = default;
    ~FFTSeqInfo() override = default;

    // Records of the two sequences can be combined: the same line layout and, unless `loose`, the same
    // analysis settings. The descriptor parts are not compared.
    virtual bool isCompatible(const FFTSeqInfo& other, bool loose) const;

    SpectrumInfo spectInfo;
    FFTFreqInfo fftFreqInfo;
};

extern template class ResultBaseEx<FFTSeqInfo>;
