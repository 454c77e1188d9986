#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"

// Dosimeter settings of a measurement: exposure time and, per profile, criterion level, threshold
// level and exchange rate, with the peak-count and ULT thresholds and the country.
class DoseMeterInfo {
public:
    static constexpr unsigned int classVersion = 5;

    enum class LEX8hMode : std::int32_t {
        ExposureTime = 0,  // LEPd and LEX,8h refer to `doseExposureTime`
        MeasureTime = 1,   // they refer to the measurement time
    };

    // `featuresMask` bits.
    static constexpr std::uint32_t numberedSetsBit = 0x2;    // profiles 2 and 3 take sets 2 and 3
    static constexpr std::uint32_t peakcThresholdBit = 0x1;  // with 0x40: `peakcThresholdLevel`
    static constexpr std::uint32_t peakcThresholdAltBit = 0x40;
    static constexpr std::uint32_t peakcThreshold23Bit = 0x10;  // with 0x80: levels of sets 2 and 3
    static constexpr std::uint32_t peakcThreshold23AltBit = 0x80;
    static constexpr std::uint32_t ultThresholdBit = 0x8;
    static constexpr std::uint32_t ultThreshold23Bit = 0x20;
    static constexpr std::uint32_t countryBit = 0x4;
    static constexpr std::uint32_t mixedExposureTimesBit = 0x100;  // set when combined setups differ
    static constexpr std::uint32_t mixedExchangeRatesBit = 0x200;  // set when combined setups differ
    static constexpr std::uint32_t leqOrLavBit = 0x400;  // Leq only for 3 dB, Lav only for other rates

    DoseMeterInfo() = default;
    DoseMeterInfo(const DoseMeterInfo&) = default;
    DoseMeterInfo& operator=(const DoseMeterInfo&) = default;
    virtual ~DoseMeterInfo() = default;

    // The per-profile peak-count and ULT maps and the LEX,8h mode take no part.
    bool operator==(const DoseMeterInfo& other) const;

    // The criterion level, threshold level and exchange rate that apply to a profile (1-based).
    void getDoseParams(std::int32_t profileNo, Db100& criterion, Db100& threshold,
                       std::int32_t& exchangeRate) const;
    void getDoseLevels(std::int32_t profileNo, double& criterion, double& threshold,
                       std::int32_t& exchangeRate) const;
    std::int32_t getExchangeRate(std::int32_t profileNo) const;
    bool isExchangeRate3dB(std::int32_t profileNo) const { return getExchangeRate(profileNo) == 3; }
    bool hasExParams() const;

    bool showsResultType(std::int32_t simpleType, std::int32_t profileNo) const;
    bool isStandardLavSetup(std::int32_t simpleType, std::int32_t profileNo) const;
    bool refersToMeasureTime() const { return lex8hMode == LEX8hMode::MeasureTime; }

    // Reduces this setup to what it shares with another; always succeeds.
    bool restrictToCommon(const DoseMeterInfo& other);

    // Display name of a `country` code; "???" for an unknown code.
    static std::wstring getCountryName(std::int32_t country);

    std::uint32_t featuresMask = 0;
    DateTimeSpan doseExposureTime{28800000};  // 8 hours
    Db100 doseCriterionLevel = Db100::fromRaw(8000);
    Db100 doseThresholdLevel;
    std::int32_t doseExchangeRate = 3;
    Db100 doseCriterionLevel_2 = doseCriterionLevel;
    Db100 doseThresholdLevel_2 = doseThresholdLevel;
    std::int32_t doseExchangeRate_2 = doseExchangeRate;
    Db100 doseCriterionLevel_3 = doseCriterionLevel;
    Db100 doseThresholdLevel_3 = doseThresholdLevel;
    std::int32_t doseExchangeRate_3 = doseExchangeRate;
    Db100 peakcThresholdLevel = Db100::fromRaw(7000);
    Db100 ultThresholdLevel = Db100::fromRaw(7000);      // version 1
    Db100 peakcThresholdLevel_2 = Db100::fromRaw(7000);  // version 2
    Db100 ultThresholdLevel_2 = Db100::fromRaw(7000);    // version 2
    Db100 peakcThresholdLevel_3 = Db100::fromRaw(7000);  // version 2
    Db100 ultThresholdLevel_3 = Db100::fromRaw(7000);    // version 2
    std::int32_t country = -1;
    std::map<std::int32_t, Db100> criterionLevelEx;       // version 3
    std::map<std::int32_t, Db100> thresholdLevelEx;       // version 3
    std::map<std::int32_t, std::int32_t> exchangeRateEx;  // version 3
    std::map<std::int32_t, Db100> peakcThresholdLevelEx;  // version 4
    std::map<std::int32_t, Db100> ultThresholdLevelEx;    // version 4
    std::optional<LEX8hMode> lex8hMode;                   // version 5
};
