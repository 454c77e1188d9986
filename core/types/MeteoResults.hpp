#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/Perc10.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Weather-station data of one logger record. A value is measured only while its bit is set in
// `meteoResultsMask`; bit n belongs to the n-th member after `measureTime`.
class MeteoResults : public ResultBaseEx<SeqInfo> {
public:
    // n1s and the rain and hail members from 1.
    static constexpr unsigned int classVersion = 1;

    static constexpr std::uint32_t temperatureBit = 1u << 0;
    static constexpr std::uint32_t pressureBit = 1u << 1;
    static constexpr std::uint32_t humidityBit = 1u << 2;
    static constexpr std::uint32_t avgWindSpeedBit = 1u << 3;
    static constexpr std::uint32_t windDirectionBit = 1u << 4;
    static constexpr std::uint32_t maxWindSpeedBit = 1u << 5;
    static constexpr std::uint32_t windDirTotalPuffsBit = 1u << 6;
    static constexpr std::uint32_t windDirectionVecBit = 1u << 7;
    static constexpr std::uint32_t maxWindSpeedVecBit = 1u << 8;
    static constexpr std::uint32_t avgWindSpeedVecBit = 1u << 9;
    static constexpr std::uint32_t rainBit = 1u << 10;
    static constexpr std::uint32_t n1sBit = 1u << 11;
    static constexpr std::uint32_t rainIntensityBit = 1u << 12;
    static constexpr std::uint32_t rainAccBit = 1u << 13;
    static constexpr std::uint32_t rainDurationBit = 1u << 14;
    static constexpr std::uint32_t hailIntensityBit = 1u << 15;
    static constexpr std::uint32_t hailAccBit = 1u << 16;
    static constexpr std::uint32_t hailDurationBit = 1u << 17;
    static constexpr std::uint32_t definedBits = (1u << 18) - 1;

    // Wind direction when none is known.
    static constexpr std::int32_t noWindDirection = -1;

    MeteoResults() = default;
    explicit MeteoResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    MeteoResults(const MeteoResults&) = default;
    MeteoResults(MeteoResults&&) = default;
    MeteoResults& operator=(const MeteoResults&) = default;
    MeteoResults& operator=(MeteoResults&&) = default;
    ~MeteoResults() override = default;

    bool has(std::uint32_t bit) const { return (meteoResultsMask & bit) != 0; }

    std::uint32_t meteoResultsMask = 0;
    DateTimeSpan measureTime;
    Int10 temperature;
    std::uint32_t pressure = 0;
    Perc10 humidity;
    Int10 avgWindSpeed;
    std::int32_t windDirection = noWindDirection;
    Int10 maxWindSpeed;
    std::int32_t windDirTotalPuffs = 0;
    std::vector<Perc10> windDirectionVec;  // one share per direction sector
    std::vector<Int10> maxWindSpeedVec;
    std::vector<Int10> avgWindSpeedVec;
    std::int32_t rain = 0;
    std::uint32_t n1s = 0;      // version 1; summed when records are combined
    Int100 rainIntensity;       // version 1
    Int100 rainAcc;             // version 1
    DateTimeSpan rainDuration;  // version 1
    Int100 hailIntensity;       // version 1
    Int100 hailAcc;             // version 1
    DateTimeSpan hailDuration;  // version 1
    // Travels with the record through the sequence engine; not persisted.
    std::optional<DateTime> stamp;
};
