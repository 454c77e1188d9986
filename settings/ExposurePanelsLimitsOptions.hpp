#pragma once
// The limit values against which the exposure calculators judge exposures. Stored in
// "\\ExposurePanelsLimits".

#include <string>

class SettingsStream;

struct ExposurePanelsLimitsOptions {
    ExposurePanelsLimitsOptions() = default;
    ExposurePanelsLimitsOptions(const ExposurePanelsLimitsOptions&) = default;
    ExposurePanelsLimitsOptions& operator=(const ExposurePanelsLimitsOptions&) = default;
    virtual ~ExposurePanelsLimitsOptions() = default;
    bool operator==(const ExposurePanelsLimitsOptions&) const = default;

    bool serialize(SettingsStream* stream, const std::wstring& path);

    double LexLimit = 85.0;      // "LEX,8h limit" [dB]
    double PeakLimit = 135.0;    // "Peak limit" [dB]
    double LeqLexLimit = 85.0;   // "Leq LEX',8h limit" [dB]
    double MaxLimit = 115.0;     // "Max limit" [dB]
    double HAEav = 2.5;          // "HA Eav" [m/s2]
    double HAElv = 5.0;          // "HA Elv"
    double WBEavA8 = 0.5;        // "WB Eav A8"
    double WBElvA8 = 1.15;       // "WB Elv A8"
    double WBEav175A8 = 9.1;     // "WB Eav 1.75 A8" [m/s^1.75]
    double WBElv175A8 = 21.0;    // "WB Elv 1.75 A8"
    double WBEavAren = 0.5;      // "WB Eav Aren"
    double WBElvAren = 1.1;      // "WB Elv Aren" (1.1, unlike its A8 twin)
    double WBEav175Aren = 9.1;   // "WB Eav 1.75 Aren"
    double WBElv175Aren = 21.0;  // "WB Elv 1.75 Aren"
};
