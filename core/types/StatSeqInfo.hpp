#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/StatInfo.hpp"

// Descriptor of a statistical-levels sequence: which levels Ln its records hold.
class StatSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    StatSeqInfo() = default;
    // The added members start at their defaults.
    explicit StatSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    StatSeqInfo(const StatSeqInfo&) = default;
    StatSeqInfo& operator=(const StatSeqInfo&) = default;
    ~StatSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `statInfo`.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const StatSeqInfo& other, bool loose) const;

    StatInfo statInfo;
};

extern template class ResultBaseEx<StatSeqInfo>;
