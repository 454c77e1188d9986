#include "parsers/models/UnitFileParserM26_ver314.hpp"

#include "core/types/DeviceInfo.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserM26_ver314::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    if (id != 57)
        return UnitFileParserM26_ver313::dispatchRecord(in, id, words);
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    readEventRecordingSetup(in, words);
    finishRecord(in, start, words);
}

void UnitFileParserM26_ver314::readEventRecordingSetup(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, eventRecordingSetupMinWords());
    PayloadReader r(p, 57);
    EventInfo& e = deviceInfo->eventInfo;
    const std::uint16_t rate = r.u16();
    e.samplingRate = Frequency10::fromRaw((rate == 0 ? 60000 : rate) * 10);
    e.channelsMask = r.u16();
    e.bitsPerSample = r.u16() == 1 ? 16 : 24;
    r.skip(2);
    e.recTime = DateTimeSpan(std::int64_t{r.u16()} * 1000);
    deviceInfo->featuresMask |= DeviceInfo::eventInfoBit;
    readEventRecordingSetupTail(r);
}
