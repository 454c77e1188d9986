#include "parsers/models/UnitFileParserG45_ver308.hpp"

#include "core/types/DeviceInfo.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserG45_ver308::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    switch (id) {
        case 49:
            readTriggerListRecord(in, words);
            break;
        case 50:
            skipRecord50(in, words);
            break;
        case 51:
            readMeteoRecord(in, words);
            break;
        default:
            UnitFileParserG38_ver222::dispatchRecord(in, id, words);
            return;
    }
    finishRecord(in, start, words);
}

void UnitFileParserG45_ver308::readMeasureInfoTail(PayloadReader& r) {
    UnitFileParserG38_ver222::readMeasureInfoTail(r);
    // The trigger of record 4 is the measurement's trigger in this family.
    DeviceInfo& d = *deviceInfo;
    d.featuresMask &= ~DeviceInfo::triggerInfoBit;
    d.measureTriggerInfo = d.triggerInfo;
    d.triggerInfo = TriggerInfo();
    d.featuresMask |= DeviceInfo::measureTriggerInfoBit;
}
