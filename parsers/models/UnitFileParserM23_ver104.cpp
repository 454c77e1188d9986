#include "parsers/models/UnitFileParserM23_ver104.hpp"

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
