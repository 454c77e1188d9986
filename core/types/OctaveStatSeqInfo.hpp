#pragma once

#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/OctaveHistogramInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SpectrumInfo.hpp"
#include "core/types/StatSeqInfo.hpp"

// Descriptor of a sequence of octave-band statistics: the statistics, the histogram classes
// per band, the analysis settings and the bands.
class OctaveStatSeqInfo : public StatSeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    OctaveStatSeqInfo() = default;
    // The added members start at their defaults.
    explicit OctaveStatSeqInfo(const SeqInfo& info) : StatSeqInfo(info) {}
    OctaveStatSeqInfo(const OctaveStatSeqInfo&) = default;
    OctaveStatSeqInfo& operator=(const OctaveStatSeqInfo&) = default;
    ~OctaveStatSeqInfo() override = default;

    using StatSeqInfo::isCompatible;
    // Records of the two sequences can be combined: the same statistics, histogram classes and bands and,
    // unless `loose`, the same analysis settings. The descriptor parts are not compared.
    virtual bool isCompatible(const OctaveStatSeqInfo& other, bool loose) const;

    OctaveHistogramInfo octHistInfo;
    SpectrumInfo spectInfo;
    OctaveFreqInfo octFreqInfo;
};

extern template class ResultBaseEx<OctaveStatSeqInfo>;
