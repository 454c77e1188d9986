#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a sequence of single force values.
class ForceSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    ForceSeqInfo() = default;
    // The added members start at their defaults.
    explicit ForceSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    ForceSeqInfo(const ForceSeqInfo&) = default;
    ForceSeqInfo& operator=(const ForceSeqInfo&) = default;
    ~ForceSeqInfo() override = default;

    // Records of two such sequences can always be combined; the descriptor parts are not compared.
    virtual bool isCompatible(const ForceSeqInfo& other, bool loose) const;
};

extern template class ResultBaseEx<ForceSeqInfo>;
