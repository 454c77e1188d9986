#include "parsers/models/UnitFileParserH51K_ver108.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/models/H51SummaryResults.hpp"

SummaryLayout UnitFileParserH51K_ver108::summaryLayout() {
    SummaryLayout l = UnitFileParserH53_ver105::summaryLayout();
    l.reverberation = false;  // the H51K takes one sequence of its own
    return l;
}

void UnitFileParserH51K_ver108::createSummarySequences() {
    if (const LoggerBodyReader* reader = summaryReader(); reader && !measureInfo->channelsInfo.empty()) {
        // The last cycle holding record 27 or 28 decides, and the first of the two in it.
        std::optional<std::int32_t> id;
        for (auto cycle = reader->srCycles.rbegin(); cycle != reader->srCycles.rend() && !id; ++cycle)
            for (const SRRecordRef& ref : cycle->records)
                if (ref.key == 27 || ref.key == 28) {
                    id = ref.key;
                    break;
                }
        if (id) {
            const auto kinds = h51sr::collectStoredKinds(reader->srCycles, h51sr::reverberationIds);
            const h51sr::StoredKind& kind = kinds.at(*id);
            if (*id == 27)
                h51sr::createSrRt60Sequence(
                    *this, kind, 0, ComplexResultType(63, 0),
                    std::make_shared<UnitFileParser_SRRT60SeqConvFunc<UnitFileParser>>(0, kind.bytes));
            else
                h51sr::createSrRt60Sequence(
                    *this, kind, 0, ComplexResultType(64, 0),
                    std::make_shared<UnitFileParser_SRAvgRT60SeqConvFunc<UnitFileParser>>(0, kind.bytes, 0));
        }
    }
    // The H53 105 converters: from 113 the meter and dose converters are replaced by kurtosis ones.
    createSummaryResultSequences<UnitFileParserH53_ver105>(*this, summaryLayout());
}

void UnitFileParserH51K_ver108::postProcess() {
    createSummarySequences();
}

void UnitFileParserH51K_ver108::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserH51K_ver106::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 33);
    PayloadReader r(bytes, -1);
    r.seek(64);
    measureInfo->dayTimeLimits = static_cast<MeasureInfo::DayTimeLimits>(r.u16());
}

// The file body's copies only give the band layout, as stored copies do: they are read as such.
RT60Results* UnitFileParserH51K_ver108::readRt60Results(std::istream& in, std::uint16_t words) {
    const bool stored = inSRBlock;
    inSRBlock = true;
    try {
        UnitFileParserH51K_ver106::readRt60Results(in, words);
    } catch (...) {
        inSRBlock = stored;
        throw;
    }
    inSRBlock = stored;
    return nullptr;
}

RT60Results* UnitFileParserH51K_ver108::readAvgRt60Results(std::istream& in, std::uint16_t words, int type) {
    const bool stored = inSRBlock;
    inSRBlock = true;
    try {
        UnitFileParserH51K_ver106::readAvgRt60Results(in, words, type);
    } catch (...) {
        inSRBlock = stored;
        throw;
    }
    inSRBlock = stored;
    return nullptr;
}
