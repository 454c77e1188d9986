#include "parsers/models/UnitFileParserM20_ver105.hpp"

#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

std::int32_t UnitFileParserM20_ver105::doseStandardOf(std::uint16_t value, bool from110) {
    switch (value) {
        case 0:
            return 5;
        case 1:
            return 0;
        case 3:
            return 1;
        case 5:
            return 3;
        case 7:
            return 2;
        case 255:
            return 4;
        case 2:
            return from110 ? -1 : 6;
        case 4:
            return from110 ? -1 : 7;
        case 6:
            return from110 ? -1 : 8;
        case 8:
            return from110 ? -1 : 9;
        case 9:
            return from110 ? -1 : 10;
        default:
            return -1;
    }
}

void UnitFileParserM20_ver105::readSetupExtension(PayloadReader& r) {
    VibDoseInfo& d = measureInfo->vibDoseInfo;
    r.skip(4);
    d.wbEAV = r.i16() / 100.0;
    d.wbEAVs2 = r.u16() == 0;
    d.wbELV = r.i16() / 100.0;
    d.wbELVs2 = r.u16() == 0;
    d.ndn8 = r.i16() / 100.0;
    d.vibDoseStandard = doseStandardOf(r.u16(), false);
    d.features |= 0x1 | 0x4;
}

TriggerInfo UnitFileParserM20_ver105::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    if (kind != 0 && kind != 1)
        return TriggerInfo();
    const auto p = readPayloadAtLeast(in, words, 6);
    PayloadReader r(p, kind == 0 ? 43 : 44);
    TriggerInfo& t = kind == 0 ? deviceInfo->measureTriggerInfo : deviceInfo->loggerTriggerInfo;
    t.triggerMode = r.u16();
    const std::uint16_t source = r.u16();
    t.triggerSource = source == 0 ? 5 : source == 1 ? 6 : source == 2 ? 7 : -1;
    t.triggerLevel = Db10::fromRaw(r.i16());
    t.triggerGrad = r.u16();
    t.triggerPre = r.u16();
    t.triggerPost = r.u16();
    t.triggerChannel = 1;
    deviceInfo->featuresMask |= kind == 0 ? 0x2 : 0x8;
    return t;
}
