#include "parsers/models/UnitFileParserH51K_ver113.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParserM24LRS_ver111.hpp"
#include "parsers/models/UnitFileParser_SRKurtosisSeqConvFunc.hpp"

void UnitFileParserH51K_ver113::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    if (words < 69)
        throw InvalidFileFormatException(1, words, 69, -1);
    const std::streamoff start = in.tellg();
    UnitFileParserH51K_ver112::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 69);
    PayloadReader r(bytes, -1);
    r.seek(134);
    if (const std::uint16_t mode = r.u16(); mode <= 1)
        measureInfo->doseMeterInfo.lex8hMode = static_cast<DoseMeterInfo::LEX8hMode>(mode);
    measureInfo->kurtosisPeriod = DateTimeSpan(std::int64_t{1000} * r.u16());
    measureInfo->kurtosisSampling = 48000;
}

void UnitFileParserH51K_ver113::readMainResultsRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserH51K_ver112::readMainResultsRecord(in, words);
    in.clear();
    in.seekg(start);
    const auto word = UnitFileParserM24LRS_ver111::wordAfterProfiles(readPayloadAtLeast(in, words, 2));
    if (word == srconv::undefinedKurtosisWord)
        noteUndefinedValue(0, -1, h51sr::kurtosisKind);
}

void UnitFileParserH51K_ver113::postProcess() {
    createSummarySequences();
    addWelmecSequences();
    h51sr::addKurtosisSequences<UnitFileParserH51K_ver113,
                                UnitFileParser_SRDoseKurtosisSeqConvFunc<UnitFileParserH51K_ver113>,
                                UnitFileParser_SRSLMKurtosisSeqConvFunc<UnitFileParserH51K_ver113>>(
        *this, {22, false});
    results->markSequences();
}
