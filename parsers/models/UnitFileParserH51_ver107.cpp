#include "parsers/models/UnitFileParserH51_ver107.hpp"

#include <cmath>

#include "core/types/SettingsInfo.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParserM24_ver101.hpp"

namespace {

// 1/1 and 1/3 octaves by the record that stored them: the record's own kind in the simple type.
std::optional<ComplexResultType> octaveType107(std::int32_t id) {
    switch (id) {
        case 14:
            return ComplexResultType(6, 4, 0);
        case 38:
            return ComplexResultType(3, 4, 0);
        case 39:
            return ComplexResultType(2, 4, 0);
        case 48:
            return ComplexResultType(1, 4, 0);
        case 16:
            return ComplexResultType(6, 6, 0);
        case 40:
            return ComplexResultType(3, 6, 0);
        case 41:
            return ComplexResultType(2, 6, 0);
        case 50:
            return ComplexResultType(1, 6, 0);
        default:
            return std::nullopt;
    }
}

}  // namespace

std::vector<SummaryValue> UnitFileParserH51_ver107::summaryValues(const SummaryProfile& p) {
    std::vector<SummaryValue> v = {{4, 1}, {6, 7}, {8, 2}, {10, 3}, {12, 5}, {14, 6}};
    if (!p.dose)
        v.push_back({16, 11});
    else if (p.first)
        v.push_back({16, 173});
    v.insert(v.end(), {{18, 8}, {20, 9}});
    if (p.dose)
        v.insert(v.end(), {{22, 19}, {24, 20}, {28, 91, true}, {32, 145, true}});
    if (p.rolling)
        v.insert(v.end(), {{22, 130}, {24, 131}});
    return v;
}

SummaryLayout UnitFileParserH51_ver107::summaryLayout() {
    SummaryLayout l;
    l.stride = 40;
    l.blockBytes = 38;
    l.overloadOffset = 44;
    l.scaleFlag = 1;
    l.values = summaryValues;
    l.doseMask = 0x1403FF;
    l.doseFirstMask = 0x200000;
    l.extendedDoseKinds = true;
    l.octaveType = octaveType107;
    return l;
}

void UnitFileParserH51_ver107::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    if (id != summaryRecordNumberId) {
        UnitFileParserH51_ver106::dispatchRecord(in, id, payloadWords);
        return;
    }
    const std::streamoff start = in.tellg();
    readSummaryRecordNumberRecord(in, payloadWords);
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

void UnitFileParserH51_ver107::postProcess() {
    createSummaryResultSequences<UnitFileParserH51_ver107>(*this, summaryLayout());
}

void UnitFileParserH51_ver107::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 48);
    PayloadReader r(bytes, -1);
    readSetupHead(r);
    MeasureInfo& m = *measureInfo;
    ChannelInfo& ch = channel();
    DoseMeterInfo& dose = m.doseMeterInfo;
    r.skip(2);
    m.leqInt = r.u16();
    ch.spectrumInfo.filter =
        FilterType(1, ch.mode == 0, filterCodeOf(r.u16()).value_or(FilterType::noFilter));
    const std::uint16_t loggerFlags = r.u16();
    ch.spectrumInfo.loggerMask = ((loggerFlags & 0x1) ? 2 : 0) | ((loggerFlags & 0x8) ? 1 : 0);
    dose.doseExposureTime = DateTimeSpan(std::int64_t{60000} * r.u16());
    if (r.u16() == 1)
        dose.featuresMask |= 0x400;
    ch.micInfo.compFilter = r.u16() != 0;
    ch.micInfo.micFeatures |= 0x2;
    r.skip(4);
    readDoseChannels(r, dose);
    dose.featuresMask |= 0x2;
    m.summaryResLoggerMask = r.u16();
    m.featuresMask |= 0x40;
    m.startSync = DateTimeSpan(std::int64_t{60000} * r.u16());
    ch.micInfo.fieldCorr = r.u16() == 1 ? 1 : 0;
    ch.micInfo.windScreen = r.u16() == 1;
    const std::uint16_t outdoor = r.u16();
    if (outdoor <= 2) {
        ch.micInfo.outdoorFilter = outdoor != 0;
        if (outdoor != 0)
            ch.micInfo.outdoorType = outdoor - 1;
    }
    ch.micInfo.micFeatures = 0x29;
    readDoseThresholds(r, dose);
    dose.featuresMask |= 0x08 | 0x20 | 0x40 | 0x80;
    // The split period in minutes; the split times count only for a daily split.
    LoggerSplitInfo& split = m.loggerSplitInfo;
    split.mode = r.i16();
    split.times.clear();
    for (int i = 0; i < 6; ++i) {
        const std::int16_t t = r.i16();
        if (t >= 0 && split.mode == 1440)
            split.times.push_back(DateTimeSpan(std::int64_t{60000} * t));
    }
    m.featuresMask |= MeasureInfo::loggerSplitInfoBit;
}

TriggerInfo UnitFileParserH51_ver107::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    TriggerInfo t = UnitFileParserH51_ver106::readTriggerRecord(in, words, kind);
    if (kind != 3 || (deviceInfo->featuresMask & 0x10) == 0)
        return t;
    ChannelInfo& ch = channel();
    double range = (ch.range == 1 ? 124.0 : 138.0) + 15.05;
    const CalibrationInfo& pre = ch.preCalibrationInfo;
    if ((ch.featuresMask & 0x2) != 0 && (pre.featuresMask & 0x2) == 0 && pre.calibrationType >= 1 &&
        pre.calibrationType <= 7)
        range += pre.calibrationFactor.db100 / 100.0;
    const auto& filter = deviceInfo->eventInfo.trigInfo.triggerFilter;
    if (filter && filter->filter == 2)
        range += 6.02;
    ch.waveRangeDb = Db100::fromRaw(static_cast<std::int32_t>(std::lround(range * 100.0)));
    ch.featuresMask |= ChannelInfo::waveRangeDbBit;
    return t;
}

void UnitFileParserH51_ver107::collectLoggerTimeLists(const std::uint8_t* record, std::uint32_t size,
                                                      std::int64_t start, std::int64_t end,
                                                      RangeList& highVibration, RangeList& noMotion) const {
    // The flags of the M24 from its first version: bit 1 only.
    UnitFileParserM24_ver101::collectFlagWordTimeLists(record, size, start, end, 0x2, highVibration,
                                                       noMotion);
}

void UnitFileParserH51_ver107::readSlmSummaryBlock(std::istream& in, SLMResults& r,
                                                   const SettingsInfo* settings, std::uint16_t setupFlags,
                                                   const UndefinedReport* log) {
    readSlmBlock(in, r, settings, setupFlags, log, slmSummaryBlock);
}

void UnitFileParserH51_ver107::readDoseValues(std::istream& in, DoseMeterResults& r, const SettingsInfo*,
                                              const UndefinedReport* log) {
    readDoseBlock(in, r, log, doseBlockM24Lca);
}

void UnitFileParserH51_ver107::decodeSlmValues(std::istream& in, SLMResults& r,
                                               const UndefinedReport* log) const {
    readSlmSummaryBlock(in, r, settings, setupFlags, log);
}

void UnitFileParserH51_ver107::decodeDoseValues(std::istream& in, DoseMeterResults& r,
                                                const UndefinedReport* log) const {
    readDoseValues(in, r, settings, log);
}
