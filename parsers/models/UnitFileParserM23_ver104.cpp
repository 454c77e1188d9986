#include "parsers/models/UnitFileParserM23_ver104.hpp"

#include "core/base/ParserException.hpp"
#include "core/results/Results.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/SingleFile.hpp"

void UnitFileParserM23_ver104::resetFileResults() {
    UnitFileParserM20_ver113::resetFileResults();
    file->headerInfo.title.clear();
    settings->features |= 0x4;
    measureInfo->vibDoseInfo.vibDoseType = 1;
}

void UnitFileParserM23_ver104::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    const std::streamoff start = in.tellg();
    switch (id) {
        case 45:
            readTriggerRecord(in, payloadWords, 4);
            break;
        case 72:
            readReservedRecord72(in, payloadWords);
            break;
        default:
            UnitFileParserM20_ver113::dispatchRecord(in, id, payloadWords);
            return;
    }
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

void UnitFileParserM23_ver104::readVectorSetupRecord(std::istream& in, std::uint16_t words) {
    const ResultsMask saved = results->resultsMask;
    UnitFileParserM20_ver113::readVectorSetupRecord(in, words);
    results->resultsMask = saved;
}

void UnitFileParserM23_ver104::readSetupTail(PayloadReader& r) {
    MeasureInfo& m = *measureInfo;
    VibDoseInfo& d = m.vibDoseInfo;
    deviceInfo->refLev.acc = Db100::fromRaw(10 * static_cast<std::int32_t>(r.i16()));
    r.skip(4);
    d.vibDoseStandard = doseStandardOf(r.u16(), true);
    m.summaryResLoggerMask = summaryMaskOf(r.u16());
    m.featuresMask |= 0x40;
    readSetupCalibrations(r);
    d.haEAV = r.i16() / 100.0;
    d.haELV = r.i16() / 100.0;
    d.features |= 0x1;
    r.skip(6);
    axisFilters.clear();
    for (int i = 0; i < 2; ++i)
        axisFilters.emplace_back(0, true, r.u16());
    r.skip(2);
    readSetupExtension(r);
}

void UnitFileParserM23_ver104::readSetupCalibrations(PayloadReader& r) {
    readAxisCalibrations(r);
    deviceInfo->featuresMask |= 0x80;
}

namespace {

// Word 14 of a trigger record: the trigger period in tenths of a second, else the logger step.
void setTriggerPeriod(TriggerInfo& t, std::int16_t word, const MeasureInfo& m) {
    t.triggerPeriod = word >= 1 ? word / 10.0 : static_cast<double>(m.bufStep.span) / 1000.0;
}

}  // namespace

TriggerInfo UnitFileParserM23_ver104::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    if (kind == 2)
        return TriggerInfo();
    if (words < 15)
        throw InvalidFileFormatException(1, words, 15, -1);
    const std::streamoff start = in.tellg();
    if (kind == 0 || kind == 1) {
        TriggerInfo t = UnitFileParserM20_ver113::readTriggerRecord(in, words, kind);
        in.clear();
        in.seekg(start + 28);
        std::uint8_t b[2] = {0, 0};
        in.read(reinterpret_cast<char*>(b), 2);
        TriggerInfo& target = kind == 0 ? deviceInfo->measureTriggerInfo : deviceInfo->loggerTriggerInfo;
        setTriggerPeriod(target, static_cast<std::int16_t>(b[0] | (b[1] << 8)), *measureInfo);
        t.triggerPeriod = target.triggerPeriod;
        return t;
    }
    if (kind != 3 && kind != 4)
        return TriggerInfo();
    const auto p = readPayloadAtLeast(in, words, 15);
    PayloadReader r(p, kind == 3 ? 49 : 45);
    EventInfo& e = kind == 3 ? deviceInfo->eventInfo : deviceInfo->waveInfo;
    TriggerInfo& t = e.trigInfo;
    const std::uint16_t mode = r.u16();
    applyEventModeAndSource(t, mode, r.u16());
    t.triggerLevel = Db10::fromRaw(r.i16());
    r.skip(2);
    t.triggerPre = r.i16();
    r.skip(2);
    t.triggerChannel = 1;
    e.samplingRate = Frequency10::fromRaw(10 * static_cast<std::int32_t>(r.i16()));
    e.recTime = DateTimeSpan(std::int64_t{1000} * r.i16());
    e.bitsPerSample = r.i16();
    e.channelsMask = r.i16();
    Db100 EventInfo::*ranges[] = {&EventInfo::range_x, &EventInfo::range_y, &EventInfo::range_z};
    for (int i = 0; i < 3; ++i) {
        const Db100 range = Db100::fromRaw(10 * static_cast<std::int32_t>(r.i16()));
        e.*ranges[i] = range;
        if (ChannelInfo* c = measureInfo->channelsInfo.itemAt(i)) {
            c->waveRangeDb = range;
            c->featuresMask |= ChannelInfo::waveRangeDbBit;
        }
    }
    r.skip(2);
    setTriggerPeriod(t, r.i16(), *measureInfo);
    if (kind == 3)
        t.triggerFilter = FilterType(0, true, 121);
    deviceInfo->featuresMask |= kind == 3 ? 0x10 : 0x800;
    e.features |= 0x1;
    return t;
}
