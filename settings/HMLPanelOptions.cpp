#include "settings/HMLPanelOptions.hpp"

#include "core/types/SettingsStream.hpp"

bool HMLPanelOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream || !stream->open(path))
        return false;
    using Self = HMLPanelOptions;
    static const struct {
        const wchar_t* name;
        bool Self::*field;
    } flags[] = {
        {L"Show mean attenuation", &Self::ShowMeanAttenuation},
        {L"Show standard deviation", &Self::ShowStandardDeviation},
        {L"Show APV", &Self::ShowAPV},
        {L"Show graph", &Self::ShowGraph},
        {L"Show NRR Osha", &Self::ShowNRROsha},
        {L"Show NRR Niosh", &Self::ShowNRRNiosh},
        {L"Show SNR", &Self::ShowSNR},
        {L"Show HML", &Self::ShowHML},
        {L"Show Octaves", &Self::ShowOctaves},
        {L"Apply beta SNR", &Self::ApplyBetaSNR},
        {L"Apply beta HML", &Self::ApplyBetaHML},
        {L"Apply beta Octaves", &Self::ApplyBetaOctaves},
    };
    bool ok = stream->exchange(L"Lact", Lact);
    for (const auto& f : flags)
        ok = stream->exchange(f.name, this->*f.field) && ok;
    stream->close();
    return ok;
}
