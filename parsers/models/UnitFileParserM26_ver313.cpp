#include "parsers/models/UnitFileParserM26_ver313.hpp"

#include "core/base/ParserException.hpp"
#include "core/results/Results.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

constexpr std::size_t vectorResultsBit = 258;
constexpr std::size_t vectorCountsBit = 259;

VectorResults vectorResultsOf(const SettingsInfo* settings, std::int32_t kind) {
    return VectorResults(SeqInfo(2, ComplexResultType(kind, 0), settings, nullptr, nullptr, true));
}

}  // namespace

void UnitFileParserM26_ver313::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    switch (id) {
        case 31:
            readVibDoseInfo(in, words);
            break;
        case 56:
            readVectorInfo(in, words);
            break;
        default:
            UnitFileParserM26_ver311::dispatchRecord(in, id, words);
            return;
    }
    finishRecord(in, start, words);
}

void UnitFileParserM26_ver313::readUnitInfo(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, unitInfoMinWords());
    PayloadReader r(p, 2);
    UnitInfo& u = settings->unitInfo;
    const std::uint16_t first = r.u16();
    if (unitNumberInFirstWord() && first != 0)
        u.unitNumber = first;
    u.unitType = r.u16();
    u.softwareVersion = Int100::fromRaw(r.u16());
    u.softwareDate = DateTime(r.u16(), std::uint16_t{0});
    u.unitSubType = r.u16();
    u.fileSystemVersion = Int100::fromRaw(r.u16());
    r.skip(2);
    const std::uint16_t versions = r.u16();
    u.softwareSubVersion = versions >> 8;
    if (readsMinorVersion())
        u.softwareMinorVersion = versions & 0xFF;
    if (words >= 10 && (!unitNumberInFirstWord() || first == 0))
        u.unitNumber = r.i32();
    u.featMask |= unitFeatureBits();
}

void UnitFileParserM26_ver313::readMeasureInfoTail(PayloadReader& r) {
    UnitFileParserM26_ver311::readMeasureInfoTail(r);
    r.seek(20);
    const std::uint16_t source = r.u16();
    std::int32_t& to = deviceInfo->measureTriggerInfo.triggerSource;
    switch (source) {
        case 0:
            to = 15;
            break;
        case 1:
            to = 16;
            break;
        case 4:
            to = 1;
            break;
        case 5:
            to = 4;
            break;
        default:
            to = -1;
            break;
    }
}

void UnitFileParserM26_ver313::readVectorInfo(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, 9);
    PayloadReader r(p, 56);
    MeasureInfo& m = *measureInfo;
    const std::uint16_t group = r.u16();
    if (group > 1)
        throw InvalidFileFormatException(4, -1, -1, -1);
    VectorInfo& v = group == 0 ? m.vec1_3Info : m.vec4_6Info;
    const std::size_t channels = deviceInfo->numberOfChannels;
    const std::uint16_t on = r.u16();
    v.vectorOn.resize(channels);
    for (std::size_t i = 0; i < channels; ++i)
        v.vectorOn[i] = i < 16 && (on & (1u << i)) != 0;
    v.vectorBuffer = r.u16() != 0 ? 1 : 0;
    v.vectorCoefs.resize(channels);
    if (v.vectorCoefs.size() < 6)
        throw InvalidFileFormatException(4, -1, -1, -1);
    for (std::size_t i = 0; i < 6; ++i)
        v.vectorCoefs[i] = Int100::fromRaw(r.i16());
    if (group == 0) {
        m.featuresMask |= 0x08;
        results->vec1_3Results = vectorResultsOf(settings, 84);
    } else {
        m.featuresMask |= 0x10;
        results->vec4_6Results = vectorResultsOf(settings, 85);
    }
    results->resultsMask.reset(vectorResultsBit);
    readVectorInfoTail(r, v);
}

std::int32_t UnitFileParserM26_ver313::vibDoseStandardOf(std::uint16_t word) const {
    return word <= 5 ? word : -1;
}

void UnitFileParserM26_ver313::readVibDoseInfo(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, vibDoseMinWords());
    PayloadReader r(p, 31);
    MeasureInfo& m = *measureInfo;
    const std::uint16_t group = r.u16();
    if (group > 1)
        throw InvalidFileFormatException(0, -1, -1, -1);
    VibDoseInfo& v = group == 0 ? m.vibDoseInfo : m.vibDoseInfo4_6;
    m.featuresMask |= group == 0 ? 0x1 : 0x20;
    v.vibDoseType = r.u16();
    v.xAxisChannel = r.u16() + 1;
    v.yAxisChannel = r.u16() + 1;
    v.zAxisChannel = r.u16() + 1;
    v.exposureTime = DateTimeSpan(std::int64_t{r.u16()} * 60000);
    v.vibDoseStandard = vibDoseStandardOf(r.u16());
    readVibDoseLimits(r, v);
}

void UnitFileParserM26_ver313::readVibDoseLimits(PayloadReader& r, VibDoseInfo& v) {
    const auto value = [&] { return r.u16() / 100.0; };
    v.haEAV = value();
    v.haELV = value();
    v.wbEAV = value();
    v.wbELV = value();
    r.skip(4);
    v.wbEAVs2 = r.u16() == 0;
    v.wbELVs2 = r.u16() == 0;
    v.features |= VibDoseInfo::userValuesBit;
}

void UnitFileParserM26_ver313::readSummaryResultsTail(PayloadReader& r) {
    UnitFileParserM26_ver311::readSummaryResultsTail(r);
    const std::uint16_t first = r.u16();
    const std::uint16_t second = r.u16();
    results->vec1_3Results = vectorResultsOf(settings, 84);
    results->vec1_3Results.vector = Db100::fromRaw(first);
    results->vec4_6Results = vectorResultsOf(settings, 85);
    results->vec4_6Results.vector = Db100::fromRaw(second);
    if (first != 0 || second != 0)
        results->resultsMask.set(vectorCountsBit);
    if (measureInfo->vec1_3Info.isNoAxisSelected() && measureInfo->vec4_6Info.isNoAxisSelected())
        results->resultsMask.reset(vectorCountsBit);
}

void UnitFileParserM26_ver313::readUserFilterRecord(std::istream& in, std::uint16_t words) {
    readUserFilterBody(in, words, 4, -1, true);
}
