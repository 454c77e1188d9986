#include "parsers/models/UnitFileParserM24_ver101.hpp"

#include "core/results/ChannelResults.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/models/H51SummaryResults.hpp"

namespace {

std::vector<SummaryValue> valuesOf(const SummaryProfile& p, bool lca, bool idle) {
    std::vector<SummaryValue> v = {{4, 1}, {6, 7}, {8, 2}, {10, 3}, {12, 5}, {14, 6}};
    if (lca && p.first)
        v.push_back({16, 173});
    v.insert(v.end(), {{18, 8}, {20, 9}, {22, 19}, {24, 20}, {28, 91, true}});
    if (idle)
        v.push_back({84, 220, true, true});
    v.push_back({32, 145, true});
    return v;
}

std::optional<ComplexResultType> octaveType(std::int32_t id) {
    // The M24 stores no spectra of records 48 and 50.
    return id == 48 || id == 50 ? std::nullopt : h51sr::h51OctaveType(id);
}

}  // namespace

SummaryLayout UnitFileParserM24_ver101::summaryLayout(bool lca, bool idle) {
    SummaryLayout l;
    l.stride = 40;
    l.blockBytes = 38;
    l.overloadOffset = 44;
    l.idleOffset = idle ? 84 : -1;
    l.scaleFlag = 1;
    l.alwaysDose = true;
    // The value table is chosen by the two flags, so that the layout stays plain data.
    if (lca)
        l.values = idle ? +[](const SummaryProfile& p) { return valuesOf(p, true, true); }
                        : +[](const SummaryProfile& p) { return valuesOf(p, true, false); };
    else
        l.values = idle ? +[](const SummaryProfile& p) { return valuesOf(p, false, true); }
                        : +[](const SummaryProfile& p) { return valuesOf(p, false, false); };
    l.doseMask = 0x1403FF;
    l.doseFirstMask = lca ? 0x200000 : 0;
    l.extendedDoseKinds = true;
    l.octaveType = octaveType;
    return l;
}

void UnitFileParserM24_ver101::postProcess() {
    createSummaryResultSequences<UnitFileParserM24_ver101>(*this, summaryLayout(false, false));
}

std::optional<std::int32_t> UnitFileParserM24_ver101::filterCodeOf(std::uint16_t word) const {
    if (word == 1)
        return 0;
    if (word == 2 || word == 3 || (word >= 6 && word <= 9))
        return word;
    return std::nullopt;
}

void UnitFileParserM24_ver101::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, setupMinWords());
    PayloadReader r(bytes, -1);
    readSetupHead(r);
    MeasureInfo& m = *measureInfo;
    ChannelInfo& ch = channel();
    DoseMeterInfo& dose = m.doseMeterInfo;
    // A date word of 0xFFFF: the start is the file's own time plus the start delay.
    if (bytes[0] == 0xFF && bytes[1] == 0xFF) {
        m.measureDateTime = file->headerInfo.date + m.startDelayInfo.startDelay;
        m.measureDateTimeEx.fromDateTime(m.measureDateTime);
    }
    r.skip(2);
    m.leqInt = r.u16();
    ch.spectrumInfo.filter =
        FilterType(1, ch.mode == 0, filterCodeOf(r.u16()).value_or(FilterType::noFilter));
    ch.spectrumInfo.loggerMask = (r.u16() & 0x8) != 0 ? 1 : 0;
    dose.doseExposureTime = DateTimeSpan(std::int64_t{60000} * r.u16());
    if (r.u16() == 1)
        dose.featuresMask |= 0x400;
    ch.micInfo.compFilter = r.u16() != 0;
    ch.micInfo.micFeatures |= 0x2;
    readDoseThresholds(r, dose);
    readDoseChannels(r, dose);
    dose.featuresMask |= 0x3B;
    m.summaryResLoggerMask = r.u16();
    m.featuresMask |= 0x40;
    m.startSync = DateTimeSpan(std::int64_t{60000} * r.u16());
    r.seek(76);
    readSetupExtension(r);
}

void UnitFileParserM24_ver101::readDoseValues(std::istream& in, DoseMeterResults& r, const SettingsInfo*,
                                              const UndefinedReport* log) {
    readDoseBlock(in, r, log, doseBlockM24);
}

void UnitFileParserM24_ver101::decodeDoseValues(std::istream& in, DoseMeterResults& r,
                                                const UndefinedReport* log) const {
    readDoseValues(in, r, settings, log);
}

void UnitFileParserM24_ver101::collectFlagWordTimeLists(const std::uint8_t* record, std::uint32_t size,
                                                        std::int64_t start, std::int64_t end,
                                                        std::uint16_t bits, RangeList& highVibration,
                                                        RangeList& noMotion) {
    if (size < 2)
        return;
    const auto flags = static_cast<std::uint16_t>((record[0] | (record[1] << 8)) & bits);
    if (flags & 0x2)
        highVibration.insert(highVibration.end(), {start, end});
    if (flags & 0x4)
        noMotion.insert(noMotion.end(), {start, end});
}

void UnitFileParserM24_ver101::collectLoggerTimeLists(const std::uint8_t* record, std::uint32_t size,
                                                      std::int64_t start, std::int64_t end,
                                                      RangeList& highVibration, RangeList& noMotion) const {
    collectFlagWordTimeLists(record, size, start, end, loggerTimeListBits(), highVibration, noMotion);
}
