#include "parsers/models/UnitFileParserM20K_ver102.hpp"

#include "core/types/SettingsInfo.hpp"

std::int32_t UnitFileParserM20K_ver102::doseStandardOfWord(std::uint16_t word) const {
    if (word == 6)
        return 2;
    if (word == 7)
        return 101;
    return UnitFileParserM20K_ver101::doseStandardOfWord(word);
}

TriggerInfo UnitFileParserM20K_ver102::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    const std::streamoff start = in.tellg();
    TriggerInfo t = UnitFileParserM20K_ver101::readTriggerRecord(in, words, kind);
    if ((kind != 3 && kind != 4) || words < 16)
        return t;
    in.clear();
    in.seekg(start + 30);
    std::uint8_t b[2] = {0, 0};
    if (!in.read(reinterpret_cast<char*>(b), 2))
        return t;
    const std::uint16_t word = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    TriggerInfo& target = kind == 3 ? deviceInfo->eventInfo.trigInfo : deviceInfo->waveInfo.trigInfo;
    target.triggerFilter.reset();
    if (word == 0)
        target.triggerFilter = FilterType(0, true, 16388);
    else if (word == 1)
        target.triggerFilter = FilterType(0, true, 117);
    t.triggerFilter = target.triggerFilter;
    return t;
}
