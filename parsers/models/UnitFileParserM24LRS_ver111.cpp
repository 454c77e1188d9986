#include "parsers/models/UnitFileParserM24LRS_ver111.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParser_SRKurtosisSeqConvFunc.hpp"

void UnitFileParserM24LRS_ver111::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24LRS_ver109::readSetupExtension(r);
    r.seek(120);
    measureInfo->kurtosisPeriod = DateTimeSpan(std::int64_t{1000} * r.u16());
    measureInfo->kurtosisSampling = 48000;
}

std::optional<std::uint16_t> UnitFileParserM24LRS_ver111::wordAfterProfiles(
    const std::vector<std::uint8_t>& payload) {
    PayloadReader r(payload, 7);
    const unsigned mask = r.u16() & 0xFF;
    for (unsigned i = 0; i < 8; ++i) {
        if ((mask & (1u << i)) == 0)
            continue;
        r.seek(readNestedHeader(r).end());
    }
    if (r.remaining() < 2)
        return std::nullopt;
    return r.u16();
}

void UnitFileParserM24LRS_ver111::readMainResultsRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserM24LRS_ver109::readMainResultsRecord(in, words);
    in.clear();
    in.seekg(start);
    const auto word = wordAfterProfiles(readPayloadAtLeast(in, words, 2));
    if (word == srconv::undefinedKurtosisWord)
        noteUndefinedValue(0, -1, h51sr::kurtosisKind);
}

void UnitFileParserM24LRS_ver111::postProcess() {
    UnitFileParserM24LRS_ver109::postProcess();
    h51sr::addKurtosisSequences<UnitFileParserM24LRS_ver111,
                                UnitFileParser_SRDoseKurtosisSeqConvFunc<UnitFileParserM24LRS_ver111>>(
        *this, {20, true});
}
