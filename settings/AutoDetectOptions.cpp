#include "settings/AutoDetectOptions.hpp"

#include "core/types/SettingsStream.hpp"

bool AutoDetectOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream || !stream->open(path))
        return false;
    bool ok = stream->exchange(L"DisableAutoDetection", DisableAutoDetection);
    ok = stream->exchange(L"RSAutoDetect", RSAutoDetect) && ok;
    ok = stream->exchange(L"ShowTRM20Wizard", ShowTRM20Wizard) && ok;
    ok = stream->exchange(L"CheckForFirmwareUpdates", CheckForFirmwareUpdates) && ok;
    stream->close();
    return ok;
}
