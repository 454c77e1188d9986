#include "core/types/MeasureInfo.hpp"

#include <algorithm>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"

const ChannelInfo* MeasureInfo::findChannel(std::int32_t channelNo) const {
    const auto it = std::find_if(channelsInfo.begin(), channelsInfo.end(),
                                 [&](const ChannelInfo& c) { return c.channelNo == channelNo; });
    return it == channelsInfo.end() ? nullptr : &*it;
}

bool MeasureInfo::isOctaveAnalysis() const {
    const std::int32_t f = deviceFunction;
    return f == 2 || f == -1 || f == -2 || f == -6 || (f == 8 && rt60Info.spectrum == 1);
}

bool MeasureInfo::isThirdOctaveAnalysis() const {
    const std::int32_t f = deviceFunction;
    return f == 3 || f == -3 || f == -4 || f == -8 || (f == 8 && rt60Info.spectrum == 2);
}

bool MeasureInfo::hasFftAnalysis() const {
    switch (deviceFunction) {
        case 6:
        case 9:
        case 13:
        case 14:
        case 18:
            return true;
        default:
            return false;
    }
}

bool MeasureInfo::isDoseMeasurement(const UnitInfo& unit) const {
    const std::int32_t model = GetUnitModelNumber(unit.unitType, unit.unitSubType);
    if (instrument_models::code(L"M24") == model)
        return true;
    // The model that is a dose meter only in one sub-type.
    if (const auto q31 = instrument_models::code(L"Q31"); q31 && *q31 == model)
        return unit.unitSubType == 5;
    return deviceFunction == 4 || deviceFunction == -2 || deviceFunction == -4;
}
