#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeEx.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/VectorInfo.hpp"
#include "core/types/BuildingTypeInfo.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/CrossSpectrumInfo.hpp"
#include "core/types/DoseMeterInfo.hpp"
#include "core/types/ForceInfo.hpp"
#include "core/types/Frequency.hpp"
#include "core/types/IntTimeInfo.hpp"
#include "core/types/ListEx.hpp"
#include "core/types/LoggerSplitInfo.hpp"
#include "core/types/MeteoInfo.hpp"
#include "core/types/OscilloscopeInfo.hpp"
#include "core/types/PauseInfo.hpp"
#include "core/types/RPMInfo.hpp"
#include "core/types/RT60Info.hpp"
#include "core/types/STIPAInfo.hpp"
#include "core/types/SeatInfo.hpp"
#include "core/types/SoundIntensityInfo.hpp"
#include "core/types/StartDelayInfo.hpp"
#include "core/types/StatInfo.hpp"
#include "core/types/UnitInfo.hpp"
#include "core/types/VibDoseInfo.hpp"
#include "core/types/WaveFormatExtensible.hpp"

// How a measurement was run: its start, the instrument function, integration and logger settings,
// the exposure, vector, reverberation and weather settings, every channel's setup, the recording
// format and the settings of the special measurement modes.
class MeasureInfo {
public:
    static constexpr unsigned int classVersion = 36;

    // The instruments' codes, stored as they come.
    enum class LeqInt : std::int32_t {};
    enum class GVFFTMode : std::int32_t {};
    enum class PressForceMode : std::int32_t {};
    enum class GVStandard : std::int32_t {};
    enum class GVBuildingType : std::int32_t {};
    enum class DayTimeLimits : std::int32_t {};

    // `featuresMask` bits: which optional parts are valid.
    static constexpr std::uint32_t crossSpectInfoBit = 0x2;
    static constexpr std::uint32_t soundIntensityInfoBit = 0x4;
    static constexpr std::uint32_t seatInfoBit = 0x80;
    static constexpr std::uint32_t forceInfoBit = 0x100;
    static constexpr std::uint32_t loggerSplitInfoBit = 0x200;
    static constexpr std::uint32_t pauseInfoBit = 0x1000;
    static constexpr std::uint32_t forceInfo4_6Bit = 0x2000;
    static constexpr std::uint32_t meteoInfoBit = 0x4000;
    static constexpr std::uint32_t mixedIntTimeBit = 0x8000;  // shown as "Mixed"
    static constexpr std::uint32_t oscilloscopeInfoBit = 0x10000;

    MeasureInfo() = default;
    MeasureInfo(const MeasureInfo&) = default;
    MeasureInfo& operator=(const MeasureInfo&) = default;
    MeasureInfo(MeasureInfo&&) = default;
    MeasureInfo& operator=(MeasureInfo&&) = default;
    virtual ~MeasureInfo() = default;

    bool operator==(const MeasureInfo&) const = default;

    bool hasFeature(std::uint32_t bit) const { return (featuresMask & bit) != 0; }
    // The cross-spectrum settings apply except in the functions that ignore them.
    bool hasCrossSpectrum() const {
        return hasFeature(crossSpectInfoBit) && deviceFunction != 18 && deviceFunction != -6 &&
               deviceFunction != -8;
    }

    // Whether the measurement was made as a dose meter on this unit: the dose meter models, or a
    // dose-meter device function.
    bool isDoseMeasurement(const UnitInfo& unit) const;
    // The analyses of the device function: 1/1 octave (2, -1, -2, -6, or 8 whose reverberation setup
    // has 1/1-octave bands), 1/3 octave (3, -3, -4, -8, or 8 with 1/3-octave bands), either of them,
    // and FFT (6, 9, 13, 14, 18).
    bool isOctaveAnalysis() const;
    bool isThirdOctaveAnalysis() const;
    bool hasOctaveAnalysis() const { return isOctaveAnalysis() || isThirdOctaveAnalysis(); }
    bool hasFftAnalysis() const;

    // The channel at a 0-based position; null outside the list.
    const ChannelInfo* getChannel(int index) const { return channelsInfo.itemAt(index); }
    // The channel with this 1-based number; null when there is none.
    const ChannelInfo* findChannel(std::int32_t channelNo) const;

    std::uint32_t featuresMask = 0;
    DateTime measureDateTime;
    std::int32_t deviceFunction = 1;
    std::uint32_t repCycle = 0;
    StartDelayInfo startDelayInfo;
    IntTimeInfo intTimeInfo;
    DateTimeSpan bufStep;
    bool loggerMeteo = false;
    std::int32_t leqInt = 0;
    StatInfo statInfo;
    DoseMeterInfo doseMeterInfo;
    RPMInfo rpmInfo;
    VibDoseInfo vibDoseInfo;     // channels 1 to 3
    VibDoseInfo vibDoseInfo4_6;  // channels 4 to 6
    VectorInfo vectorInfo;
    VectorInfo vec1_3Info;
    VectorInfo vec4_6Info;
    RT60Info rt60Info;
    MeteoInfo meteoInfo;
    list_ex<ChannelInfo> channelsInfo;  // in channel order; a vector "vec" before version 18
    vm::platform::WaveFormatExtensible waveFormat;
    CrossSpectrumInfo crossSpectInfo;
    SoundIntensityInfo soundIntensityInfo;
    std::int32_t trM22ProfileMode = 3;
    std::int32_t trM22ChannelMode = 0;
    std::optional<DateTime> realMeasDateTime;                       // version 1
    DateTimeSpan measTime;                                          // version 2
    std::uint32_t summaryResLoggerMask = 0;                         // version 3
    bool voltageInput = false;                                      // version 4
    SeatInfo seatInfo;                                              // version 5
    ForceInfo forceInfo;                                            // version 6, channels 1 to 3
    LoggerSplitInfo loggerSplitInfo;                                // version 7
    std::optional<LeqInt> statDet;                                  // version 8
    std::optional<GVFFTMode> gvFFTMode;                             // version 8
    std::optional<DateTimeSpan> gvFFTPretrigger;                    // version 8
    STIPAInfo stipaInfo;                                            // version 9
    PauseInfo pauseInfo;                                            // version 10
    ForceInfo forceInfo4_6;                                         // version 11, channels 4 to 6
    std::optional<std::int32_t> statCycles;                         // version 12
    std::optional<DateTimeSpan> rollingTime1;                       // version 13
    std::optional<DateTimeSpan> rollingTime2;                       // version 13
    std::optional<PressForceMode> pressForceMode;                   // version 14
    std::optional<std::pair<Frequency, Frequency>> leqLFFreqRange;  // version 15, lower and upper
    OscilloscopeInfo oscilloscopeInfo;                              // version 16
    std::optional<DateTimeSpan> startSync;                          // version 17
    DateTimeEx measureDateTimeEx;                                   // version 22; else derived on load
    std::optional<bool> gvDominantFreqLogger;                       // version 22
    std::optional<GVStandard> gvStandard;                           // version 22
    std::optional<GVBuildingType> gvBuildingType;                   // version 22
    std::optional<BuildingTypeInfo> gvBuildingTypeInfo;             // version 22
    std::optional<bool> gvSoundEnabled;                             // version 23
    std::optional<std::uint32_t> splitCycles;                       // version 24
    std::optional<DayTimeLimits> dayTimeLimits;                     // version 32
    std::optional<DateTimeSpan> kurtosisPeriod;                     // version 35
    std::optional<DateTimeSpan> fileTimeZone;                       // version 36
    std::optional<std::uint32_t> kurtosisSampling;                  // version 36
};
