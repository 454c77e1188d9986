#include "parsers/models/UnitFileParserM23_ver105.hpp"

#include "core/results/Results.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserM23_ver105::resetFileResults() {
    UnitFileParserM23_ver104::resetFileResults();
    settings->features |= 0x2;
}

void UnitFileParserM23_ver105::readUnitRecord(std::istream& in, std::uint16_t words) {
    UnitFileParserM23_ver104::readUnitRecord(in, words);
    settings->unitInfo.featMask |= 0x1;
}

std::optional<std::int32_t> UnitFileParserM23_ver105::filterCodeOf(std::uint16_t word) const {
    if (word == 1 || word == 121)
        return word;
    return std::nullopt;
}

void UnitFileParserM23_ver105::readSetupExtension(PayloadReader& r) {
    ForceInfo& f = measureInfo->forceInfo;
    f.loggerMask = r.u16() != 0 ? ForceInfo::forceLoggerBit : 0;
    CalibrationInfo& pre = f.preCalibrationInfo;
    pre.calibrationType = r.u16();
    pre.calibrationDateTime = r.packedDateTime();
    pre.calibrationFactor = Db100::fromRaw(r.i16());
    measureInfo->featuresMask |= MeasureInfo::forceInfoBit;
}

void UnitFileParserM23_ver105::applyProfileCalibration(ChannelInfo& channel, int profile, std::int16_t word) {
    if (profile == 0)
        channel.calibrationInfo.calibrationFactor = Db100::fromRaw(word);
}

void UnitFileParserM23_ver105::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    if (id != 73) {
        UnitFileParserM23_ver104::dispatchRecord(in, id, payloadWords);
        return;
    }
    const std::streamoff start = in.tellg();
    readForceResultsRecord(in, payloadWords);
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

void UnitFileParserM23_ver105::readForceResultsRecord(std::istream& in, std::uint16_t words) {
    const auto p = readPayloadAtLeast(in, words, forceResultsMinWords());
    PayloadReader r(p, 73);
    ForceResults f(SeqInfo(2, ComplexResultType(156, 0), settings, nullptr, nullptr, true));
    r.skip(4);
    f.max = Int100::fromRaw(r.u16());
    f.avg = Int100::fromRaw(r.u16());
    f.mask = ForceResults::maxBit | ForceResults::avgBit;
    readForceResultsTail(r, f);
    if (inSRBlock)
        return;
    // The force summary of channels 1 to 3, as the M26 keeps it.
    results->force1_3Results = f;
    results->resultsMask.set(Results::force1_3Bit);
}
