#pragma once
// Small option records of the main options about measurements: which setting differences multi-file
// runs ignore ("\\Multifiles"), the log switches ("\\Logging"), the reverberation-time defaults
// ("\\RT60"), the noise-criterion standard ("\\SpectrumCalc") and the playback device ("\\WaveOutput").

#include <functional>
#include <string>

#include "core/base/DateTimeSpan.hpp"
#include "core/types/SettingsCompare.hpp"

class SettingsStream;

// The comparison flags of multi-file runs. Only four are stored; the meteorological one is set by
// the comparison that downloads run.
struct MultifilesOptions {
    MultifilesOptions();
    MultifilesOptions(const MultifilesOptions&) = default;
    MultifilesOptions& operator=(const MultifilesOptions&) = default;
    virtual ~MultifilesOptions() = default;
    bool operator==(const MultifilesOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser = false);

    SettingsCompareParams params;
};

struct LoggingOptions {
    LoggingOptions() = default;
    LoggingOptions(const LoggingOptions&) = default;
    LoggingOptions& operator=(const LoggingOptions&) = default;
    virtual ~LoggingOptions() = default;
    bool operator==(const LoggingOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser = false);

    bool ShowLog = false;
    bool WriteLog = true;
    int MaxLogSize = 50;
    bool ZipLog = true;
};

struct RT60Options {
    static constexpr int minSmoothingSamples = 1;
    static constexpr int maxSmoothingSamples = 127;

    // The smoothing default that logger views copy; only the sample count is stored.
    struct Smoothing {
        bool enabled = false;
        int samples = 7;
        bool operator==(const Smoothing&) const = default;
    };

    RT60Options() = default;
    RT60Options(const RT60Options&) = default;
    RT60Options& operator=(const RT60Options&) = default;
    virtual ~RT60Options() = default;
    bool operator==(const RT60Options&) const = default;
    // The loaded sample count is clamped to 1-127.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    Smoothing smoothing;
    int ResponseTime = 7;
    int Rt60Method = 0;
};

struct SpectrumCalcOptions {
    SpectrumCalcOptions() = default;
    SpectrumCalcOptions(const SpectrumCalcOptions&) = default;
    SpectrumCalcOptions& operator=(const SpectrumCalcOptions&) = default;
    virtual ~SpectrumCalcOptions() = default;
    bool operator==(const SpectrumCalcOptions&) const = default;
    bool serialize(SettingsStream* stream, const std::wstring& path);

    int NCStandard = 1;  // 0 ANSI S12.2-1995, 1 ANSI S12.2-2008
};

struct WaveOutputOptions {
    static constexpr int defaultDevice = -1;

    // How many audio output devices the machine has now; the playback layer installs the real query.
    static void setOutputDeviceCount(std::function<int()> query);
    static int outputDeviceCount();

    WaveOutputOptions() = default;
    WaveOutputOptions(const WaveOutputOptions&) = default;
    WaveOutputOptions& operator=(const WaveOutputOptions&) = default;
    virtual ~WaveOutputOptions() = default;
    bool operator==(const WaveOutputOptions&) const = default;
    // A loaded device that is no longer there becomes the default device.
    bool serialize(SettingsStream* stream, const std::wstring& path);

    int DeviceID = defaultDevice;
    DateTimeSpan BufferLength{2000};
};
