#pragma once

#include <cstdint>

#include "core/types/SeatInfo.hpp"
#include "core/types/SeqInfo.hpp"

// Descriptor of a seat sequence: `resMask` bit 0 selects the overall values, bit 1 the per-axis ones.
class SeatSeqInfo : public SeqInfo {
public:
    static constexpr std::uint32_t overallBit = 0x1;
    static constexpr std::uint32_t axesBit = 0x2;

    SeatSeqInfo() = default;
    explicit SeatSeqInfo(const SeqInfo& info) : SeqInfo(info) {}
    SeatSeqInfo(const SeatSeqInfo&) = default;
    SeatSeqInfo& operator=(const SeatSeqInfo&) = default;
    ~SeatSeqInfo() override = default;

    std::uint32_t resMask = 0;
    SeatInfo seatInfo;
};
