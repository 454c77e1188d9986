#include "parsers/models/UnitFileParserM20_ver110.hpp"

#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

namespace {

Db100 tenthsDb(std::int16_t w) {
    return Db100::fromRaw(10 * static_cast<std::int32_t>(w));
}

}  // namespace

void UnitFileParserM20_ver110::readSetupExtension(PayloadReader& r) {
    VibDoseInfo& d = measureInfo->vibDoseInfo;
    r.skip(12);
    d.ndn8 = r.i16() / 100.0;
    d.vibDoseStandard = doseStandardOf(r.u16(), true);
    r.skip(8);
    const auto limit = [&](double& value, bool& s2) {
        value = r.i16() / 100.0;
        s2 = r.u16() == 0;
    };
    limit(d.wbEAV_X, d.wbEAV_Xs2);
    limit(d.wbEAV_Y, d.wbEAV_Ys2);
    limit(d.wbEAV_Z, d.wbEAV_Zs2);
    limit(d.wbELV_X, d.wbELV_Xs2);
    limit(d.wbELV_Y, d.wbELV_Ys2);
    limit(d.wbELV_Z, d.wbELV_Zs2);
    d.features |= 0x1 | 0x4 | 0x8;
}

void UnitFileParserM20_ver110::applyEventModeAndSource(TriggerInfo& t, std::uint16_t mode,
                                                       std::uint16_t source) {
    static constexpr std::int32_t modes[] = {0, 8, 1, 2, 3, 4};
    if (mode < std::size(modes))
        t.triggerMode = modes[mode];
    static constexpr std::int32_t sources[] = {-1, 5, 6, 11, 7, 12, 13, 14};
    t.triggerSource = source < std::size(sources) ? sources[source] : -1;
}

TriggerInfo UnitFileParserM20_ver110::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    if (kind != 3)
        return UnitFileParserM20_ver105::readTriggerRecord(in, words, kind);
    const auto p = readPayloadAtLeast(in, words, 14);
    PayloadReader r(p, 49);
    EventInfo& e = deviceInfo->eventInfo;
    TriggerInfo& t = e.trigInfo;
    const std::uint16_t mode = r.u16();
    applyEventModeAndSource(t, mode, r.u16());
    t.triggerLevel = Db10::fromRaw(r.i16());
    t.triggerGrad = r.u16();
    t.triggerPre = 1;
    const std::uint16_t pre = r.u16();
    if (e.isRecordingOn())
        e.preTrigTime = DateTimeSpan(std::int64_t{1000} * pre);
    t.triggerPost = r.u16();
    t.triggerChannel = 1;
    e.samplingRate = Frequency10::fromRaw(10 * static_cast<std::int32_t>(r.u16()));
    e.recTime = DateTimeSpan(std::int64_t{1000} * r.u16());
    e.bitsPerSample = r.u16();
    e.channelsMask = r.u16();
    Db100 EventInfo::*ranges[] = {&EventInfo::range_x, &EventInfo::range_y, &EventInfo::range_z};
    for (int i = 0; i < 3; ++i) {
        const Db100 range = tenthsDb(r.i16());
        e.*ranges[i] = range;
        if (ChannelInfo* c = measureInfo->channelsInfo.itemAt(i)) {
            c->waveRangeDb = range;
            c->featuresMask |= ChannelInfo::waveRangeDbBit;
        }
    }
    deviceInfo->featuresMask |= 0x10;
    e.features |= EventInfo::rangesXyzBit;
    return t;
}
