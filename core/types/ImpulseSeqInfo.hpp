#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of an impulse sequence.
class ImpulseSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    ImpulseSeqInfo() = default;
    // The added members start at their defaults.
    explicit ImpulseSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    ImpulseSeqInfo(const ImpulseSeqInfo&) = default;
    ImpulseSeqInfo& operator=(const ImpulseSeqInfo&) = default;
    ~ImpulseSeqInfo() override = default;

    // Records of two such sequences can always be combined; the descriptor parts are not compared.
    virtual bool isCompatible(const ImpulseSeqInfo& other, bool loose) const;
};

extern template class ResultBaseEx<ImpulseSeqInfo>;
