#include "settings/LimitLinesOptions.hpp"

#include "core/base/ResString.hpp"
#include "core/types/SettingsStream.hpp"

namespace {

constexpr unsigned limitLineText = 7986;

constexpr std::uint32_t rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return r | (g << 8) | (b << 16);
}

bool exchangeLines(SettingsStream& s, const std::wstring& prefix, LimitLinesOptions::Lines& lines) {
    bool ok = true;
    for (int i = 0; i < LimitLinesOptions::lineCount; ++i) {
        const std::wstring n = std::to_wstring(i);
        const auto key = [&](const wchar_t* name) { return std::wstring(prefix).append(name).append(n); };
        ok = s.exchange(key(L"Check"), lines.enabled[i]) && ok;
        ok = s.exchange(key(L"Value"), lines.value[i]) && ok;
        ok = s.exchange(key(L"Text"), lines.text[i]) && ok;
        ok = s.exchange(key(L"Color"), lines.color[i]) && ok;
    }
    return ok;
}

}  // namespace

LimitLinesOptions::LimitLinesOptions() {
    sound.value = {80, 85, 87, 135, 137, 140};
    sound.color = {rgb(255, 0, 255),  rgb(173, 255, 47), rgb(100, 149, 237),
                   rgb(244, 164, 96), rgb(72, 209, 204), rgb(248, 92, 248)};
    vibration.value = {0.5, 1.15, 2.5, 5, 9.1, 21};
    vibration.color = {rgb(0, 0, 160),     rgb(128, 255, 128), rgb(64, 0, 0),
                       rgb(255, 128, 128), rgb(255, 128, 255), rgb(64, 128, 128)};
    const std::wstring label = LoadResString(limitLineText);
    for (int i = 0; i < lineCount; ++i) {
        sound.text[i] = label + L' ' + std::to_wstring(i + 1);
        vibration.text[i] = sound.text[i];
    }
}

bool LimitLinesOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream)
        return false;
    if (!stream->open(path))
        return true;
    const bool soundOk = exchangeLines(*stream, L"", sound);
    const bool ok = exchangeLines(*stream, L"VLM", vibration) && soundOk;
    if (!stream->isWriting() && soundOk && !ok)
        vibration = sound;
    stream->close();
    return ok;
}
