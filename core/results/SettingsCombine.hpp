#pragma once

// Whether another file's settings can be folded into these so that one description serves both files'
// records. `combine` works on its own copy: a trial that leaves the settings it was made from untouched.

#include "core/types/SettingsInfo.hpp"

// Folds `other` into `into`: the same instrument, device and measurement function are required (false,
// `into` unchanged, otherwise); the feature bits 0 to 2 then stay only where both files have them.
bool combineSettings(SettingsInfo& into, const SettingsInfo& other);

class SettingsCombine {
public:
    explicit SettingsCombine(const SettingsInfo& settings) : settings(settings) {}

    bool combine(const SettingsInfo& other) { return combineSettings(settings, other); }
    const SettingsInfo& getSettings() const { return settings; }

private:
    SettingsInfo settings;
};
