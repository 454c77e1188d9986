#pragma once

#include <cstdint>

#include "core/types/SeqInfo.hpp"
#include "core/types/TonalityNordicInfo.hpp"

// Descriptor of a Nordic tonality sequence: every record has room for `tonesLimit` tones.
class TonalityNordicSeqInfo : public SeqInfo {
public:
    TonalityNordicSeqInfo() = default;
    explicit TonalityNordicSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    TonalityNordicSeqInfo(const TonalityNordicSeqInfo&) = default;
    TonalityNordicSeqInfo& operator=(const TonalityNordicSeqInfo&) = default;
    ~TonalityNordicSeqInfo() override = default;

    TonalityNordicInfo info;
    std::uint32_t mask = 0;
    std::int32_t tonesLimit = 0;
};
