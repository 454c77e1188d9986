#pragma once

#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/types/CalibrationInfo.hpp"
#include "core/types/EnvelopingInfo.hpp"
#include "core/types/ListEx.hpp"
#include "core/types/MicInfo.hpp"
#include "core/types/OctaveHistogramInfo.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/SpectrumInfo.hpp"
#include "core/types/TonalityInfo.hpp"
#include "core/types/TotalInfo.hpp"
#include "core/types/WaveInfo.hpp"

// How one input channel of the instrument was set up for a measurement.
class ChannelInfo {
public:
    static constexpr unsigned int classVersion = 3;

    // `mode` values.
    static constexpr std::int32_t vibrationMode = 0;
    static constexpr std::int32_t acousticMode = 1;

    // `featuresMask` bits: which optional members are valid.
    static constexpr std::uint32_t rangeGainFactorBit = 0x1;
    static constexpr std::uint32_t preCalibrationBit = 0x2;
    static constexpr std::uint32_t postCalibrationBit = 0x4;
    static constexpr std::uint32_t waveRangeDbBit = 0x8;

    ChannelInfo() = default;
    explicit ChannelInfo(std::int32_t channelNo) : channelNo(channelNo) {}
    ChannelInfo(const ChannelInfo&) = default;
    ChannelInfo& operator=(const ChannelInfo&) = default;
    ChannelInfo(ChannelInfo&&) = default;
    ChannelInfo& operator=(ChannelInfo&&) = default;
    virtual ~ChannelInfo() = default;

    bool operator==(const ChannelInfo&) const = default;

    bool isAcoustic() const { return mode == acousticMode; }
    bool isVibration() const { return mode == vibrationMode; }
    bool hasFeature(std::uint32_t bit) const { return (featuresMask & bit) != 0; }

    // The profile at a 0-based position; null outside the list.
    const ProfileInfo* getProfile(int index) const { return profilesInfo.itemAt(index); }
    // The first total value with this filter; null when there is none.
    const TotalInfo* findTotal(const FilterType& filter) const;

    // Makes this record the description that is true of both this channel and the other (the same
    // channel in another measurement). False when they cannot be combined; this record is then left
    // as it was.
    bool merge(const ChannelInfo& other);

    std::int32_t channelNo = -1;  // 1-based
    std::uint32_t featuresMask = 0;
    std::int32_t mode = acousticMode;
    CalibrationInfo calibrationInfo;
    CalibrationInfo preCalibrationInfo;   // version 1
    CalibrationInfo postCalibrationInfo;  // version 1
    std::int32_t range = 2;
    Db100 rangeGainFactor;
    Db100 waveRangeDb;  // version 1
    std::int32_t measInput = 2;
    MicInfo micInfo;
    list_ex<ProfileInfo> profilesInfo;  // in profile order
    bool octaves1_1InChannel = false;
    bool octaves1_3InChannel = false;
    bool octaves1_6InChannel = false;   // version 2
    bool octaves1_12InChannel = false;  // version 2
    SpectrumInfo spectrumInfo;
    OctaveHistogramInfo octaveHistogramInfo;
    bool fftInChannel = false;
    std::vector<TotalInfo> totalValues;
    EnvelopingInfo envelopingInfo;
    TonalityInfo tonalityInfo;
    WaveInfo waveInfo;
};
