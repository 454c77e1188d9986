#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a sequence of force records: `mask` says which values they hold.
class ForceExSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    ForceExSeqInfo() = default;
    // The added members start at their defaults.
    explicit ForceExSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    ForceExSeqInfo(const ForceExSeqInfo&) = default;
    ForceExSeqInfo& operator=(const ForceExSeqInfo&) = default;
    ~ForceExSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `mask`.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const ForceExSeqInfo& other, bool loose) const;

    std::uint32_t mask = 0;
};

extern template class ResultBaseEx<ForceExSeqInfo>;
