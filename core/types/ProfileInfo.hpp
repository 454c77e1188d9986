#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/DateTimeSpan.hpp"
#include "core/types/FilterType.hpp"

// Settings of one profile of a channel: weighting, detector, buffers and the optional extras.
class ProfileInfo {
public:
    static constexpr unsigned int classVersion = 4;

    // Detector code shown as "Lin" on any channel.
    static constexpr std::int32_t linDetector = 0x10000;
    // Filter code of the C weighting, which counts as a peak filter.
    static constexpr std::int32_t peakWeightingCode = 3;

    ProfileInfo() = default;
    ProfileInfo(std::int32_t channelNo, std::int32_t profileNo)
        : parentChannelNo(channelNo), profileNo(profileNo) {}
    ProfileInfo(const ProfileInfo&) = default;
    ProfileInfo& operator=(const ProfileInfo&) = default;
    virtual ~ProfileInfo() = default;

    bool operator==(const ProfileInfo&) const = default;

    bool hasPeakFilter() const;

    // Whether the maximum of this profile is a whole-body MTVV (a 1 s detector on a whole-body
    // weighting).
    bool isMtvvProfile() const;

    // Reduces this profile to what it shares with another; false when the profiles cannot be
    // combined (different weighting, detector or peak filter).
    bool restrictToCommon(const ProfileInfo& other);

    // Display name of a detector code; sound channels name detectors, vibration channels
    // averaging times.
    static std::wstring getDetectorName(std::int32_t detector, bool soundChannel);

    std::int32_t parentChannelNo = -1;  // 1-based
    std::int32_t profileNo = -1;        // 1-based
    FilterType filter{0, false, 0};
    std::int32_t detector = 0;
    std::uint32_t buffer = 0;
    std::optional<FilterType> peakFilter;     // version 1
    std::wstring profileName;                 // version 2
    std::optional<DateTimeSpan> rollingTime;  // version 3
    std::optional<std::uint32_t> leqInt;      // version 4
};
