#pragma once

#include <cstdint>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a meteo sequence: which values its records hold and how many wind-direction
// sectors they have.
class MeteoSeqInfo : public SeqInfo {
public:
    // Version 0 holds only the descriptor part, in its version-0 form.
    static constexpr unsigned int classVersion = 1;

    MeteoSeqInfo() = default;
    // The added members start at their defaults.
    explicit MeteoSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    MeteoSeqInfo(const MeteoSeqInfo&) = default;
    MeteoSeqInfo& operator=(const MeteoSeqInfo&) = default;
    ~MeteoSeqInfo() override = default;

    // Records of the two sequences can be combined: the same `meteoResMask`, `vecResCount` (not whether
    // speeds without a direction are taken).
    // The descriptor parts are not compared.
    virtual bool isCompatible(const MeteoSeqInfo& other, bool loose) const;

    std::uint32_t meteoResMask = 0;
    std::int32_t vecResCount = 0;            // number of wind-direction sectors
    bool ignoreWindDirForWindSpeed = false;  // take wind speeds also from records without a direction
};

extern template class ResultBaseEx<MeteoSeqInfo>;
