#pragma once
// Which columns the exposure calculators' tables show. Stored in "\\ExposurePanelsApperance" (the
// stored spelling), one bool per column under the field's own name.

#include <string>

class SettingsStream;

struct ExposurePanelsApperanceOptions {
    ExposurePanelsApperanceOptions() = default;
    ExposurePanelsApperanceOptions(const ExposurePanelsApperanceOptions&) = default;
    ExposurePanelsApperanceOptions& operator=(const ExposurePanelsApperanceOptions&) = default;
    virtual ~ExposurePanelsApperanceOptions() = default;
    bool operator==(const ExposurePanelsApperanceOptions&) const = default;

    bool serialize(SettingsStream* stream, const std::wstring& path);

    bool ShowMeasTime = true;        // "Show meas time"
    bool ShowLeqRms = true;          // "Show leq rms"
    bool ShowEav = true;             // "Show eav"
    bool ShowElv = true;             // "Show elv"
    bool ShowTmjs = true;            // "Show Tmjs"
    bool ShowExposureLevel = true;   // "Show Exposure level"
    bool ShowLeqDiff = true;         // "Show Leq diff"
    bool ShowC1u1 = true;            // "Show C1u1"
    bool ShowC1u1b = false;          // "Show C1u1b"
    bool ShowHAStdDev = true;        // "Show HA std dev"
    bool ShowHAForceAvg = false;     // "Show HA force avg"
    bool ShowHAForceMax = false;     // "Show HA force max"
    bool ShowHAUncertainty = false;  // "Show HA uncertainty"
    bool ShowWBUncertainty = false;  // "Show WB uncertainty"
};
