#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/types/DeviceInfo.hpp"
#include "core/types/FileInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SetupVerInfo.hpp"
#include "core/types/UnitInfo.hpp"

// The instrument settings of a measurement: the instrument, what it offered and how it was set, how
// the measurement ran and the setup version. Filled by the file readers, read by views, calculations
// and reports; held through a shared pointer by whoever stores the measurement.
class SettingsInfo {
public:
    static constexpr unsigned int classVersion = 3;

    // `features` bit that the feature rule decides on load.
    static constexpr std::uint32_t featureBit2 = 0x2;

    SettingsInfo() = default;
    SettingsInfo(const SettingsInfo&) = default;
    SettingsInfo& operator=(const SettingsInfo&) = default;
    SettingsInfo(SettingsInfo&&) = default;
    SettingsInfo& operator=(SettingsInfo&&) = default;
    virtual ~SettingsInfo() = default;

    bool operator==(const SettingsInfo&) const = default;

    // The channel at a 0-based position of the measurement's channel list; null outside it.
    const ChannelInfo* getChannel(int index) const { return measureInfo.getChannel(index); }

    // Sets bit 0x2 of `features` by the instrument model and file-system version; a bit already set
    // stays. Run after every load.
    void applyFeatureRule();
    // What the rule gives for an instrument, whatever `features` holds.
    static bool featureRuleHolds(const UnitInfo& unit);

    std::uint32_t features = 0;  // version 3
    UnitInfo unitInfo;
    DeviceInfo deviceInfo;
    MeasureInfo measureInfo;
    SetupVerInfo textSetupInfo;
    std::optional<FileInfo::FileType> fileType;  // version 1
    std::wstring sourceWaveName;                 // version 2
};
