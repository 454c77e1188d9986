#include "settings/MeasurementOptions.hpp"

#include <algorithm>
#include <mutex>

#include "settings/OptionSection.hpp"

MultifilesOptions::MultifilesOptions() : params(SettingsCompareParams::multifileDefaults()) {}

bool MultifilesOptions::serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser) {
    return serializeSection(
        stream, path, false,
        [&](SettingsStream& s) {
            bool ok = s.exchange(L"IgnoreIntTime", params.ignoreIntTime);
            ok = s.exchange(L"IgnoreCalibration", params.ignoreCalibration) && ok;
            ok = s.exchange(L"IgnoreStartDelay", params.ignoreStartDelay) && ok;
            return s.exchange(L"IgnoreGPS", params.ignoreGps) && ok;
        },
        defaultUser);
}

bool LoggingOptions::serialize(SettingsStream* stream, const std::wstring& path, bool defaultUser) {
    return serializeSection(
        stream, path, false,
        [&](SettingsStream& s) {
            bool ok = s.exchange(L"ShowLog", ShowLog);
            ok = s.exchange(L"WriteLog", WriteLog) && ok;
            ok = s.exchange(L"MaxLogSize", MaxLogSize) && ok;
            return s.exchange(L"ZipLog", ZipLog) && ok;
        },
        defaultUser);
}

bool RT60Options::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false, [&](SettingsStream& s) {
        bool ok = s.exchange(L"SmoothingSamples", smoothing.samples);
        ok = s.exchange(L"ResponseTime", ResponseTime) && ok;
        ok = s.exchange(L"Rt60Method", Rt60Method) && ok;
        if (!s.isWriting())
            smoothing.samples = std::clamp(smoothing.samples, minSmoothingSamples, maxSmoothingSamples);
        return ok;
    });
}

bool SpectrumCalcOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false,
                            [&](SettingsStream& s) { return s.exchange(L"NC standard", NCStandard); });
}

namespace {

std::mutex deviceQueryMutex;
std::function<int()>& deviceQuery() {
    static std::function<int()> query = [] { return 0; };
    return query;
}

}  // namespace

void WaveOutputOptions::setOutputDeviceCount(std::function<int()> query) {
    std::lock_guard lock(deviceQueryMutex);
    deviceQuery() = query ? std::move(query) : [] { return 0; };
}

int WaveOutputOptions::outputDeviceCount() {
    std::function<int()> query;
    {
        std::lock_guard lock(deviceQueryMutex);
        query = deviceQuery();
    }
    return query();
}

bool WaveOutputOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    return serializeSection(stream, path, false, [&](SettingsStream& s) {
        bool ok = s.exchange(L"DeviceID", DeviceID);
        // A device removed since the setting was stored: play on the default one.
        if (!s.isWriting() && DeviceID != defaultDevice && (DeviceID < 0 || DeviceID >= outputDeviceCount()))
            DeviceID = defaultDevice;
        return s.exchange(L"BufferLength", BufferLength) && ok;
    });
}
