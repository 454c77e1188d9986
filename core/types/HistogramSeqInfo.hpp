#pragma once

#include <cstdint>

#include "core/types/HistogramInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a level-histogram sequence: the classes its records use.
class HistogramSeqInfo : public SeqInfo {
public:
    static constexpr unsigned int classVersion = 0;

    HistogramSeqInfo() = default;
    // The added members start at their defaults.
    explicit HistogramSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    HistogramSeqInfo(const HistogramSeqInfo&) = default;
    HistogramSeqInfo& operator=(const HistogramSeqInfo&) = default;
    ~HistogramSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `histInfo`.
    // The descriptor parts are not compared.
    virtual bool isCompatible(const HistogramSeqInfo& other, bool loose) const;

    HistogramInfo histInfo;
};

extern template class ResultBaseEx<HistogramSeqInfo>;
