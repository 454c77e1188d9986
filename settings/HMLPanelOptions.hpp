#pragma once
// The hearing-protector panel: the action level, the columns of its table, the assessment methods
// shown and whether each applies the protector's beta factor. Stored in "\\HMLPanel".

#include <string>

class SettingsStream;

struct HMLPanelOptions {
    HMLPanelOptions() = default;
    HMLPanelOptions(const HMLPanelOptions&) = default;
    HMLPanelOptions& operator=(const HMLPanelOptions&) = default;
    virtual ~HMLPanelOptions() = default;
    bool operator==(const HMLPanelOptions&) const = default;

    bool serialize(SettingsStream* stream, const std::wstring& path);

    int Lact = 85;  // action level [dB]
    bool ShowMeanAttenuation = false;
    bool ShowStandardDeviation = false;
    bool ShowAPV = true;
    bool ShowGraph = true;
    bool ShowNRROsha = false;
    bool ShowNRRNiosh = false;
    bool ShowSNR = true;
    bool ShowHML = true;
    bool ShowOctaves = true;
    bool ApplyBetaSNR = true;
    bool ApplyBetaHML = true;
    bool ApplyBetaOctaves = false;
};
