#include "settings/ExposurePanelsLimitsOptions.hpp"

#include "core/types/SettingsStream.hpp"

bool ExposurePanelsLimitsOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream || !stream->open(path))
        return false;
    using Self = ExposurePanelsLimitsOptions;
    static const struct {
        const wchar_t* name;
        double Self::*field;
    } values[] = {
        {L"LEX,8h limit", &Self::LexLimit},
        {L"Peak limit", &Self::PeakLimit},
        {L"Leq LEX',8h limit", &Self::LeqLexLimit},
        {L"Max limit", &Self::MaxLimit},
        {L"HA Eav", &Self::HAEav},
        {L"HA Elv", &Self::HAElv},
        {L"WB Eav A8", &Self::WBEavA8},
        {L"WB Elv A8", &Self::WBElvA8},
        {L"WB Eav 1.75 A8", &Self::WBEav175A8},
        {L"WB Elv 1.75 A8", &Self::WBElv175A8},
        {L"WB Eav Aren", &Self::WBEavAren},
        {L"WB Elv Aren", &Self::WBElvAren},
        {L"WB Eav 1.75 Aren", &Self::WBEav175Aren},
        {L"WB Elv 1.75 Aren", &Self::WBElv175Aren},
    };
    bool ok = true;
    for (const auto& v : values)
        ok = stream->exchange(v.name, this->*v.field) && ok;
    stream->close();
    return ok;
}
