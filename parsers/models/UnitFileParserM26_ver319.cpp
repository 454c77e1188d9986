#include "parsers/models/UnitFileParserM26_ver319.hpp"

#include "core/base/ParserException.hpp"
#include "core/results/Results.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/SingleFile.hpp"

namespace {

constexpr std::size_t force1_3ResultsBit = 268;
constexpr std::size_t force4_6ResultsBit = 269;

}  // namespace

void UnitFileParserM26_ver319::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    switch (id) {
        case 49:
            readTriggerListRecord(in, words);
            break;
        case 74:
            skipRecord74(in, words);
            break;
        default:
            UnitFileParserM26_ver317::dispatchRecord(in, id, words);
            return;
    }
    finishRecord(in, start, words);
}

void UnitFileParserM26_ver319::readChannelSetupsTail(PayloadReader& r) {
    UnitFileParserM26_ver317::readChannelSetupsTail(r);
    MeasureInfo& m = *measureInfo;
    forceFlags1_3 = r.u16();
    m.forceInfo.loggerMask = r.u16();
    forceFlags4_6 = r.u16();
    m.forceInfo4_6.loggerMask = r.u16();
    m.forceInfo.featuresMask |= ForceInfo::hidePreCalibrationBit;
    m.forceInfo4_6.featuresMask |= ForceInfo::hidePreCalibrationBit;
    if ((forceFlags1_3 & 1) != 0 || m.forceInfo.loggerMask != 0)
        m.featuresMask |= MeasureInfo::forceInfoBit;
    if ((forceFlags4_6 & 1) != 0 || m.forceInfo4_6.loggerMask != 0)
        m.featuresMask |= MeasureInfo::forceInfo4_6Bit;
}

void UnitFileParserM26_ver319::readSummaryResultsTail(PayloadReader& r) {
    UnitFileParserM26_ver317::readSummaryResultsTail(r);
    for (int group = 0; group < 2; ++group) {
        const NestedRecord n = readNestedRecordHeader(r);
        if (n.id != 73)
            throw InvalidFileFormatException(0, -1, -1, -1);
        if (((group == 0 ? forceFlags1_3 : forceFlags4_6) & 1) != 0) {
            MemoryStream s(r.payload().subspan(n.start, std::size_t{2} * n.words));
            readForceResults(s, n.words, group);
        }
        r.seek(n.end());
    }
}

void UnitFileParserM26_ver319::readForceResults(std::istream& in, std::uint16_t words, int group) {
    const auto p = readPayloadAtLeast(in, words, forceResultsMinWords());
    PayloadReader r(p, 73);
    ForceResults& f = group == 0 ? results->force1_3Results : results->force4_6Results;
    f = ForceResults(
        SeqInfo(2, ComplexResultType(group == 0 ? ForceResults::force1_3Type : ForceResults::force4_6Type, 0),
                settings, nullptr, nullptr, true));
    f.peak = Int100::fromRaw(r.u16());
    f.min = Int100::fromRaw(r.u16());
    f.max = Int100::fromRaw(r.u16());
    f.avg = Int100::fromRaw(r.u16());
    f.mask = ForceResults::maxBit | ForceResults::avgBit | ForceResults::peakBit | ForceResults::minBit;
    results->resultsMask.set(group == 0 ? force1_3ResultsBit : force4_6ResultsBit);
    readForceResultsTail(r, f);
}

void UnitFileParserM26_ver319::readTriggerListRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 3);
    PayloadReader r(p, 49);
    const int a = r.u16();
    const int b = r.u16();
    const int c = r.u16();
    const int count = a + b + c + 6;
    // Every trigger but the last is of no use here; the last one starts the event recording.
    TriggerInfo scratch;
    for (int i = 0; i < count; ++i) {
        const NestedRecord n = readNestedRecordHeader(r);
        if (n.id == 50 || n.id == 76) {
            MemoryStream s(r.payload().subspan(n.start, std::size_t{2} * n.words));
            readTriggerSetup(s, n.words, i == count - 1 ? deviceInfo->eventInfo.trigInfo : scratch);
        } else {
            file->skippedRecordIds.insert(n.id);
        }
        r.seek(n.end());
    }
}

void UnitFileParserM26_ver319::readTriggerSetup(std::istream& in, std::uint16_t words, TriggerInfo& t) {
    const auto p = readPayloadAtLeast(in, words, 6);
    PayloadReader r(p, 50);
    r.skip(4);
    static constexpr std::int32_t modes[] = {0, 4, 3, 2, 1, 12, 6, 13};
    const std::uint16_t mode = r.u16();
    t.triggerMode = mode < std::size(modes) ? modes[mode] : 0;
    static constexpr std::int32_t sources[] = {3, 17, 18, 19, 20, 21};
    const std::uint16_t source = r.u16();
    t.triggerSource = source < std::size(sources) ? sources[source] : -1;
    t.triggerLevel = Db10::fromRaw(r.i16() / 10);
    const std::uint16_t last = r.u16();
    if (t.triggerMode == 6 || t.triggerMode == 12)
        t.triggerGrad = last;
    else if (t.triggerMode == 13)
        t.triggerDecay = Db100::fromRaw(std::int32_t{last} * 100);
}

std::vector<UnitFileParserG38_ver222::LoggedVector> UnitFileParserM26_ver319::loggedVectors() const {
    return {{&measureInfo->vec1_3Info, ComplexResultType(84, 0)},
            {&measureInfo->vec4_6Info, ComplexResultType(85, 0)}};
}

std::vector<UnitFileParserG38_ver222::LoggedForce> UnitFileParserM26_ver319::loggedForces() const {
    return {{measureInfo->forceInfo.loggerMask, {186, 184, 185, 183}},
            {measureInfo->forceInfo4_6.loggerMask, {191, 189, 190, 188}}};
}
