#pragma once

#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/ResultBase.hpp"

// Descriptor of a sequence of tonality records computed from octave spectra.
class TonalitySeqInfo : public OctaveSeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    TonalitySeqInfo() = default;
    // The added members start at their defaults.
    explicit TonalitySeqInfo(const SeqInfo& info) : OctaveSeqInfo(info) {}
    TonalitySeqInfo(const TonalitySeqInfo&) = default;
    TonalitySeqInfo& operator=(const TonalitySeqInfo&) = default;
    ~TonalitySeqInfo() override = default;

    using OctaveSeqInfo::isCompatible;
    // Records of the two sequences can be combined: what the octave spectra need.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const TonalitySeqInfo& other, bool loose) const;
};

extern template class ResultBaseEx<TonalitySeqInfo>;
