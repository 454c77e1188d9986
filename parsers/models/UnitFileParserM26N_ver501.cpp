#include "parsers/models/UnitFileParserM26N_ver501.hpp"

#include "core/types/ChannelInfo.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserM26N_ver501::readMeasureInfoTail(PayloadReader& r) {
    UnitFileParserM26K_ver405::readMeasureInfoTail(r);
    TriggerInfo& t = deviceInfo->measureTriggerInfo;
    r.seek(22);
    t.triggerLevel = Db10::fromRaw(r.i16());
    t.vecTriggerLevel = Db10::fromRaw(r.i16());
    r.seek(54);
    t.triggerGrad = r.i16() / 10;
}

void UnitFileParserM26N_ver501::readChannelSetupTail(PayloadReader& r, std::uint16_t words, ChannelInfo& c) {
    UnitFileParserM26K_ver405::readChannelSetupTail(r, words, c);
    r.seek(2);
    c.calibrationInfo.calibrationFactor = Db100::fromRaw(r.i16());
    r.seek(14);
    waveRangeWords.emplace(c.channelNo, r.i16());
    // Known only once the profiles are (record 7).
    c.featuresMask &= ~ChannelInfo::waveRangeDbBit;
}

void UnitFileParserM26N_ver501::readProfileSetups(std::istream& in, std::uint16_t words) {
    UnitFileParserM26K_ver405::readProfileSetups(in, words);
    for (ChannelInfo& c : measureInfo->channelsInfo) {
        const auto word = waveRangeWords.find(c.channelNo);
        if (word == waveRangeWords.end())
            continue;
        c.waveRangeDb = waveRangeOf(word->second, c);
        c.featuresMask |= ChannelInfo::waveRangeDbBit;
    }
}
