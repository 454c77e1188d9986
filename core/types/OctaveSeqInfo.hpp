#pragma once

#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/SpectrumInfo.hpp"

// Descriptor of an octave-spectrum sequence: the analysis settings and the band layout.
class OctaveSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    OctaveSeqInfo() = default;
    // The added members start at their defaults.
    explicit OctaveSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    OctaveSeqInfo(const OctaveSeqInfo&) = default;
    OctaveSeqInfo& operator=(const OctaveSeqInfo&) = default;
    ~OctaveSeqInfo() override = default;

    // Records of the two sequences can be combined: the same band layout and, unless `loose`, the same
    // analysis settings. The descriptor parts are not compared.
    virtual bool isCompatible(const OctaveSeqInfo& other, bool loose) const;

    SpectrumInfo spectInfo;
    OctaveFreqInfo octFreqInfo;
};

extern template class ResultBaseEx<OctaveSeqInfo>;
