#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a sequence of system checks.
class SystemCheckSeqInfo : public SeqInfo {
public:
    SystemCheckSeqInfo() = default;
    // The added members start at their defaults.
    explicit SystemCheckSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    SystemCheckSeqInfo(const SystemCheckSeqInfo&) = default;
    SystemCheckSeqInfo& operator=(const SystemCheckSeqInfo&) = default;
    ~SystemCheckSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `mask`.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const SystemCheckSeqInfo& other, bool loose) const;

    std::uint32_t mask = 0;
};

extern template class ResultBaseEx<SystemCheckSeqInfo>;
