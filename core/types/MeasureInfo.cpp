#include "core/types/MeasureInfo.hpp"

#include <algorithm>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"

const ChannelInfo* MeasureInfo::findChannel(std::int32_t channelNo) const {
    const auto it = std::find_if(channelsInfo.begin(), channelsInfo.end(),
                                 [&](const ChannelInfo& c) { return c.channelNo == channelNo; });
    return it == channelsInfo.end() ? nullptr : &*it;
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
