#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/types/EventInfo.hpp"
#include "core/types/ExtendedIOInfo.hpp"
#include "core/types/GPSInfo.hpp"
#include "core/types/MIREInfo.hpp"
#include "core/types/ReferenceLevels.hpp"
#include "core/types/TriggerInfo.hpp"
#include "core/types/UserFilterInfo.hpp"

// The instrument-wide setup that a measurement file carries.
class DeviceInfo {
public:
    static constexpr unsigned int classVersion = 4;

    // `featuresMask` bits: each tells that the member beside it is valid.
    static constexpr std::uint32_t triggerInfoBit = 0x1;
    static constexpr std::uint32_t measureTriggerInfoBit = 0x2;
    static constexpr std::uint32_t recorderTriggerInfoBit = 0x4;
    static constexpr std::uint32_t loggerTriggerInfoBit = 0x8;
    static constexpr std::uint32_t eventInfoBit = 0x10;
    static constexpr std::uint32_t mireInfoBit = 0x20;
    static constexpr std::uint32_t extIOInfoBit = 0x40;
    static constexpr std::uint32_t sharedFeatureBit = 0x80;  // kept only where both setups have it
    static constexpr std::uint32_t gpsInfoStartBit = 0x100;
    static constexpr std::uint32_t gpsInfoStopBit = 0x200;
    static constexpr std::uint32_t gpsLastSyncTimeBit = 0x400;
    static constexpr std::uint32_t waveInfoBit = 0x800;
    static constexpr std::uint32_t anyFeatureBit = 0x1000;  // kept where either setup has it

    DeviceInfo() = default;
    DeviceInfo(const DeviceInfo&) = default;
    DeviceInfo& operator=(const DeviceInfo&) = default;
    virtual ~DeviceInfo() = default;

    bool operator==(const DeviceInfo&) const = default;

    // Reduces this setup to what it shares with another, for a set of combined measurements.
    // False when they cannot be combined: different reference levels (then only the three counts
    // have changed) or wave setups that cannot be combined.
    bool restrictToCommon(const DeviceInfo& other);

    std::uint32_t featuresMask = 0;
    std::uint32_t numberOfProfiles = 0;
    std::uint32_t numberOfChannels = 0;
    std::uint32_t numberOfSpectrum = 0;
    ReferenceLevels refLev;
    TriggerInfo triggerInfo;
    TriggerInfo measureTriggerInfo;
    TriggerInfo recorderTriggerInfo;
    TriggerInfo loggerTriggerInfo;
    std::uint32_t triggersPerProfile = 0;          // version 3
    std::vector<TriggerInfo> profileTriggers;      // version 3
    std::uint32_t triggersPerSpectrum = 0;         // version 3
    std::vector<TriggerInfo> spectrumTriggers;     // version 3
    std::vector<TriggerInfo> critLineTriggers;     // version 3
    std::vector<TriggerInfo> octCritLineTriggers;  // version 4
    std::vector<TriggerInfo> vectorTriggers;       // version 4
    std::vector<UserFilterInfo> userFilters;
    std::wstring userText;
    EventInfo eventInfo;
    EventInfo waveInfo;  // version 2
    MIREInfo mireInfo;
    ExtendedIOInfo extIOInfo;
    GPSInfo gpsInfoStart;
    GPSInfo gpsInfoStop;
    std::int32_t gpsLastSyncTime = 0;  // version 1
};
