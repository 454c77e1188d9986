#include "parsers/models/UnitFileParserH51_ver114.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserH51_ver114::readCalibrationRecord(std::istream& in, std::uint16_t words) {
    if (words < 10)
        throw InvalidFileFormatException(1, words, 10, -1);
    const std::streamoff start = in.tellg();
    UnitFileParserH51_ver113::readCalibrationRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 10);
    PayloadReader r(bytes, -1);
    r.seek(16);
    ChannelInfo& ch = channel();
    ch.preCalibrationInfo.calibrationLevel = Db100::fromRaw(r.u16());
    ch.postCalibrationInfo.calibrationLevel = Db100::fromRaw(r.u16());
}

TriggerInfo UnitFileParserH51_ver114::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    if (words < 13)
        throw InvalidFileFormatException(1, words, 13, -1);
    const std::streamoff start = in.tellg();
    const TriggerInfo t = UnitFileParserH51_ver113::readTriggerRecord(in, words, kind);
    if (kind != 3 || (deviceInfo->featuresMask & DeviceInfo::eventInfoBit) == 0)
        return t;
    in.clear();
    in.seekg(start);
    applyRecordingRangeAndGain(deviceInfo->eventInfo, readPayloadAtLeast(in, words, 13));
    return t;
}
