#pragma once

#include <cstdint>
#include <optional>

// Microphone settings of an acoustic channel.
struct MicInfo {
    static constexpr unsigned int classVersion = 5;

    enum class OutdoorType : std::int32_t {};    // the instruments' codes, stored as they come
    enum class OutdoorTypeEx : std::int32_t {};  // the same

    // `micFeatures` bits: which settings are valid.
    static constexpr std::uint32_t fieldCorrBit = 0x1;
    static constexpr std::uint32_t compFilterBit = 0x2;
    static constexpr std::uint32_t outdoorBit = 0x8;
    static constexpr std::uint32_t mireMeasBit = 0x10;
    static constexpr std::uint32_t windScreenBit = 0x20;
    static constexpr std::uint32_t compFilterTypeBit = 0x40;
    static constexpr std::uint32_t noiseCompBit = 0x80;

    // `fieldCorr` of a diffuse-field correction; other values mean free field.
    static constexpr std::int32_t diffuseField = 1;

    std::uint32_t micFeatures = 0;
    std::int32_t fieldCorr = 0;
    bool compFilter = false;
    std::int32_t polar = 0;
    bool outdoorFilter = false;
    std::int32_t outdoorType = 0;
    bool mireMeas = false;
    bool windScreen = false;                      // version 1
    std::int32_t compFilterType = 0;              // version 2
    bool noiseComp = false;                       // version 4
    std::optional<OutdoorTypeEx> outdoorEx;       // version 5
    std::optional<OutdoorType> outdoorDirection;  // version 5

    friend bool operator==(const MicInfo&, const MicInfo&) = default;
};
