#include "settings/LoggerDoseOptions.hpp"

#include "core/base/VectorInfo.hpp"
#include "core/types/SettingsStream.hpp"

bool LoggerDoseOptions::serialize(SettingsStream* stream, const std::wstring& path) {
    if (!stream || !stream->open(path))
        return false;
    bool ok = stream->exchange(L"Threshold level", thresholdLevel);
    ok = stream->exchange(L"Criterion level", criterionLevel) && ok;
    ok = stream->exchange(L"Exchange rate", exchangeRate) && ok;
    ok = stream->exchange(L"Exposure time", exposureTime) && ok;
    ok = stream->exchange(L"Reference time", referenceTime) && ok;
    ok = stream->exchange(L"ShowDoseRun", showDoseRun) && ok;
    ok = stream->exchange(L"ParamsFromUnit", paramsFromUnit) && ok;
    for (int i = 0; i < channelCount; ++i)
        ok = stream->exchange(L"VectorFactor" + std::to_wstring(i + 1) + L"Val", vectorFactors[i]) && ok;
    for (int i = 0; i < channelCount; ++i)
        ok = stream->exchange(L"VectorFactor" + std::to_wstring(i + 1), vectorChannels[i]) && ok;
    stream->close();
    return ok;
}

void LoggerDoseOptions::vectorInfo(int group, VectorInfo& target) const {
    const int first = group == 1 ? 3 : 0;
    target.vectorCoefs.clear();
    target.vectorOn.clear();
    for (int i = first; i < first + 3; ++i) {
        target.vectorCoefs.push_back(Int100(vectorFactors[i]));
        target.vectorOn.push_back(vectorChannels[i]);
    }
}
