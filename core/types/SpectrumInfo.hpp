#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/FilterType.hpp"
#include "core/types/Frequency.hpp"

// Analysis settings of a spectrum: weighting, window and its correction, bandwidth, sampling rate,
// averaging and detector.
class SpectrumInfo {
public:
    // Class version of the stored form: rmsDetector from 1, timeConst from 2, winParam from 3,
    // bandBase from 4.
    static constexpr unsigned int classVersion = 4;

    enum RMSDetector : std::int32_t { linear = 0, fast = 1, slow = 2 };

    // `loggerMask` bits.
    static constexpr std::int32_t loggerRms = 0x1;
    static constexpr std::int32_t loggerPeak = 0x2;
    static constexpr std::int32_t loggerMin = 0x4;
    static constexpr std::int32_t loggerMax = 0x8;

    // Filter code of the high-pass filter new settings carry.
    static constexpr std::int32_t highPassFilter = 0x4000;

    SpectrumInfo() = default;
    SpectrumInfo(const SpectrumInfo&) = default;
    SpectrumInfo& operator=(const SpectrumInfo&) = default;
    virtual ~SpectrumInfo() = default;

    // Every member, the unstored ones included.
    bool operator==(const SpectrumInfo&) const = default;

    // Makes these the settings of both spectra: false (and nothing changed) when an analysis setting
    // differs; otherwise the logger masks are joined and each optional setting that differs is cleared.
    bool merge(const SpectrumInfo& other);

    // Display texts. An unknown code shows "???".
    static std::wstring getWindowText(std::int32_t window);
    static std::wstring getAveragingText(std::int32_t averaging);
    static std::wstring getRmsDetectorText(std::int32_t detector);
    // Names of the set bits joined with ", ", "-" for none; acoustic channels (mode 1) use the level
    // names, other channels the signal names.
    static std::wstring getLoggerMaskText(std::int32_t mask, bool acousticChannel);

    std::wstring getWindowText() const { return getWindowText(window); }
    std::wstring getAveragingText() const { return getAveragingText(averaging); }
    // Empty when no detector is set.
    std::wstring getRmsDetectorText() const {
        return rmsDetector ? getRmsDetectorText(*rmsDetector) : std::wstring();
    }

    // The logged spectrum kinds of `loggerMask` as kind bits: bit 1 -> 1, bit 3 -> 2, bit 2 -> 4,
    // bit 0 -> 8 (the order in which a logger record holds them is that of the kind bits).
    std::int32_t loggerKindMask() const {
        return ((loggerMask & 0x2) != 0 ? 1 : 0) | ((loggerMask & 0x8) != 0 ? 2 : 0) |
               ((loggerMask & 0x4) != 0 ? 4 : 0) | ((loggerMask & 0x1) != 0 ? 8 : 0);
    }

    // Time constant of exponential averaging, when it applies.
    std::optional<DateTimeSpan> getEffectiveTimeConst() const {
        return averaging == 1 ? timeConst : std::nullopt;
    }

    FilterType filter{1, false, highPassFilter};
    std::int32_t window = 0;
    Db100 winFactor;                 // window correction in dB, taken off every sum of aggregated bands
    std::optional<double> winParam;  // version 3
    std::int32_t loggerMask = 0;
    Frequency band;  // analysis bandwidth, Hz
    // 1 the audio band range; 0 and 2 the extended range.
    std::int32_t bandPreset = 0;
    std::int32_t averaging = 0;              // 0 linear, 1 exponential
    Frequency samplingRate;                  // 0 when not given
    std::optional<RMSDetector> rmsDetector;  // version 1
    std::optional<DateTimeSpan> timeConst;   // version 2
    // Carried and copied with the settings; not stored.
    std::optional<std::int32_t> extra1;
    std::optional<std::array<std::int32_t, 3>> extra2;
    std::optional<std::int32_t> extra3;
    std::optional<double> bandBase;  // version 4
};
