#pragma once

#include <string>

class SettingsStream;

// The settings of the automatic detection of connected instruments, in "\\AutoDetect".
struct AutoDetectOptions {
    AutoDetectOptions() = default;
    AutoDetectOptions(const AutoDetectOptions&) = default;
    AutoDetectOptions& operator=(const AutoDetectOptions&) = default;
    virtual ~AutoDetectOptions() = default;
    bool operator==(const AutoDetectOptions&) const = default;

    bool serialize(SettingsStream* stream, const std::wstring& path);

    bool DisableAutoDetection = false;
    bool RSAutoDetect = false;
    bool ShowTRM20Wizard = true;
    bool CheckForFirmwareUpdates = false;
};
