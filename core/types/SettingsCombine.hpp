#pragma once
// The settings that describe the combined data of several measurement files: built from the first
// file's settings, then each further file folded in.

#include "core/types/SettingsInfo.hpp"

// Folds `other` into `into`: the feature bits 1, 2 and 4 stay only where both have them; the unit must
// be the same; the device setups keep what they share; the measure setups need the same function and
// channels, which are merged pairwise; the file types must agree in being a logger or a result or
// report (a missing one clears the combined type); differing source recordings clear the name. False
// when the files cannot be combined; `into` may then be partly changed.
bool combineSettings(SettingsInfo& into, const SettingsInfo& other);

class SettingsCombine {
public:
    explicit SettingsCombine(const SettingsInfo& settings) : settings(settings) {}
    virtual ~SettingsCombine() = default;

    bool combine(const SettingsInfo& other) { return combineSettings(settings, other); }
    const SettingsInfo& getSettings() const { return settings; }

private:
    SettingsInfo settings;
};
