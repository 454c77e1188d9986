#pragma once

#include <cstddef>
#include <cstdint>

#include "core/base/DateTime.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/GPSPosition.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// One GPS fix of a logger record. A value is present while its bit is set in `gpsResultsMask`; the
// same bit in `undefinedMask` marks a value the instrument reported as missing.
class GPSResults : public ResultBaseEx<SeqInfo> {
public:
    static constexpr std::uint32_t signalQualityBit = 1u << 0;
    static constexpr std::uint32_t dateTimeBit = 1u << 1;
    static constexpr std::uint32_t latitudeBit = 1u << 2;
    static constexpr std::uint32_t longitudeBit = 1u << 3;
    static constexpr std::uint32_t altitudeBit = 1u << 4;
    static constexpr std::uint32_t speedBit = 1u << 5;

    // Size of the record in a sequence file: three words, the fix time as a double, two positions of
    // five words, the altitude as a double and three words.
    static constexpr std::size_t rawRecordSize = 80;

    GPSResults() = default;
    explicit GPSResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    GPSResults(const GPSResults&) = default;
    GPSResults& operator=(const GPSResults&) = default;
    ~GPSResults() override = default;

    bool has(std::uint32_t bit) const { return (gpsResultsMask & bit) != 0; }
    bool isUndefined(std::uint32_t bit) const { return (undefinedMask & bit) != 0; }

    // The quality as the instrument reports it: anything above 1 is a differential fix (2).
    void setSignalQuality(std::int32_t quality) { signalQuality = quality > 1 ? 2 : quality; }

    // A usable fix: a defined quality of 1, 2 or -2 (position entered by hand).
    bool isValidFix() const {
        return has(signalQualityBit) && !isUndefined(signalQualityBit) &&
               (signalQuality == 1 || signalQuality == 2 || signalQuality == -2);
    }

    std::uint32_t gpsResultsMask = 0;
    std::uint32_t undefinedMask = 0;
    std::int32_t signalQuality = 0;  // -2, -1, 0, 1 or 2
    DateTime dateTime;
    GPSPosition latitude;
    GPSPosition longitude;
    double altitude = 0.0;
    Int100 speed;
    Int10 heading;
    Int10 hdop;
};
