#include "settings/ExposurePanelsApperanceOptions.hpp"

#include "core/types/SettingsStream.hpp"

bool ExposurePanelsApperanceOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream || !stream->open(path))
        return false;
    using Self = ExposurePanelsApperanceOptions;
    static const struct {
        const wchar_t* name;
        bool Self::*field;
    } values[] = {
        {L"Show meas time", &Self::ShowMeasTime},
        {L"Show leq rms", &Self::ShowLeqRms},
        {L"Show eav", &Self::ShowEav},
        {L"Show elv", &Self::ShowElv},
        {L"Show Tmjs", &Self::ShowTmjs},
        {L"Show Exposure level", &Self::ShowExposureLevel},
        {L"Show Leq diff", &Self::ShowLeqDiff},
        {L"Show C1u1", &Self::ShowC1u1},
        {L"Show C1u1b", &Self::ShowC1u1b},
        {L"Show HA std dev", &Self::ShowHAStdDev},
        {L"Show HA force avg", &Self::ShowHAForceAvg},
        {L"Show HA force max", &Self::ShowHAForceMax},
        {L"Show HA uncertainty", &Self::ShowHAUncertainty},
        {L"Show WB uncertainty", &Self::ShowWBUncertainty},
    };
    bool ok = true;
    for (const auto& v : values)
        ok = stream->exchange(v.name, this->*v.field) && ok;
    stream->close();
    return ok;
}
