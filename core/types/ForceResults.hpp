#pragma once

#include <cstdint>
#include <span>

#include "core/base/FixedPoint.hpp"
#include "core/types/Perc100.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Results of a force measurement. A value exists only while its bit is set in `mask`. The stored
// form carries no descriptor.
class ForceResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr unsigned int classVersion = 0;

    // Bits of `mask`.
    static constexpr std::uint32_t maxBit = 0x1;
    static constexpr std::uint32_t avgBit = 0x2;
    static constexpr std::uint32_t flplusBit = 0x4;
    static constexpr std::uint32_t peakBit = 0x8;
    static constexpr std::uint32_t minBit = 0x10;

    // Result kinds of the two force results of a measurement.
    static constexpr std::int32_t force1_3Type = 182;
    static constexpr std::int32_t force4_6Type = 187;

    ForceResults() = default;
    explicit ForceResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    ForceResults(const ForceResults&) = default;
    ForceResults& operator=(const ForceResults&) = default;
    ~ForceResults() override = default;

    // The instruments' record: four signed 16-bit little-endian words, peak, min, max and avg in
    // hundredths. Sets exactly those four values; false (record unchanged) when fewer than 8 bytes.
    bool readInstrumentRecord(std::span<const std::uint8_t> bytes);

    // Each getter takes exactly one bit and answers false for an absent value.
    bool getValue(std::uint32_t bit, Int100& out) const;
    bool getFlplus(Perc100& out) const;

    std::uint32_t mask = 0;
    Int100 max;
    Int100 avg;
    Perc100 flplus;
    Int100 peak;
    Int100 min;
};
