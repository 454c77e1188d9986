#include "parsers/models/UnitFileParserM20_ver113.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

TriggerInfo UnitFileParserM20_ver113::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    if (kind != 0 && kind != 1)
        return UnitFileParserM20_ver111::readTriggerRecord(in, words, kind);
    const auto p = readPayloadAtLeast(in, words, 14);
    PayloadReader r(p, kind == 0 ? 43 : 44);
    TriggerInfo& t = kind == 0 ? deviceInfo->measureTriggerInfo : deviceInfo->loggerTriggerInfo;
    const std::uint16_t mode = r.u16();
    applyEventModeAndSource(t, mode, r.u16());
    t.triggerLevel = Db10::fromRaw(r.i16());
    r.skip(2);
    const std::int16_t pre = r.i16();
    if (kind == 1)
        t.triggerPre = pre;
    t.triggerChannel = 1;
    deviceInfo->featuresMask |= kind == 0 ? 0x2 : 0x8;
    return t;
}
