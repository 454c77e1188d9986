#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/types/DeviceInfo.hpp"
#include "core/types/FileInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SetupVerInfo.hpp"
#include "core/types/UnitInfo.hpp"

class SeqInfo;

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

    // Dose meters keep Leq for a 3 dB exchange rate and Lav for the others when their dose setup asks
    // for it; every other sequence, and every sequence of another instrument, is shown.
    bool isDoseResultShown(const SeqInfo& seq) const;
    // A dose meter's summary Lav of an A-weighted, Slow profile with the 85 dB criterion, 80 dB
    // threshold and 3 dB exchange rate.
    bool isDose85Profile(const SeqInfo& seq) const;
    // Whether the instrument counts as a dose meter: an M24, the D31 of sub-type 5, or any instrument
    // set to a dose function.
    bool isDoseMeter() const;

    std::uint32_t features = 0;  // version 3
    UnitInfo unitInfo;
    DeviceInfo deviceInfo;
    MeasureInfo measureInfo;
    SetupVerInfo textSetupInfo;
    std::optional<FileInfo::FileType> fileType;  // version 1
    std::wstring sourceWaveName;                 // version 2
};
