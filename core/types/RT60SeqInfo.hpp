#pragma once

#include <cstdint>

#include "core/types/OctaveFreqInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a reverberation-time sequence: the bands, which results its records hold and
// the spectrum type.
class RT60SeqInfo : public SeqInfo {
public:
    // Version 0 holds only the descriptor part, in its version-0 form.
    static constexpr unsigned int classVersion = 1;

    RT60SeqInfo() = default;
    // The added members start at their defaults.
    explicit RT60SeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    RT60SeqInfo(const RT60SeqInfo&) = default;
    RT60SeqInfo& operator=(const RT60SeqInfo&) = default;
    ~RT60SeqInfo() override = default;

    // Records of the two sequences can be combined: the same bands, result mask and spectrum type.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const RT60SeqInfo& other, bool loose) const;

    OctaveFreqInfo octFreqInfo;
    std::uint32_t rt60ResMask = 0;
    std::int32_t spectType = 0;
};

extern template class ResultBaseEx<RT60SeqInfo>;
