#include "parsers/models/UnitFileParserM24LRS_ver107.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParserH51_ver107.hpp"
#include "parsers/models/UnitFileParserM24K_ver107.hpp"
#include "parsers/models/UnitFileParser_SRKurtosisSeqConvFunc.hpp"

void UnitFileParserM24LRS_ver107::dispatchRecord(std::istream& in, std::uint16_t id,
                                                 std::uint16_t payloadWords) {
    if (id != UnitFileParserH51_ver107::summaryRecordNumberId) {
        UnitFileParserM24K_ver106::dispatchRecord(in, id, payloadWords);
        return;
    }
    const std::streamoff start = in.tellg();
    readSummaryRecordNumberRecord(in, payloadWords);
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

bool UnitFileParserM24LRS_ver107::hasWelmecValues() const {
    const std::int32_t subType = settings->unitInfo.unitSubType;
    return subType == 12 || subType == 13;
}

void UnitFileParserM24LRS_ver107::postProcess() {
    UnitFileParserM24K_ver101::postProcess();
    if (hasWelmecValues())
        h51sr::addWelmecSequences(*this);
    results->markSequences();
}

void UnitFileParserM24LRS_ver107::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24K_ver106::readSetupExtension(r);
    // The integration is each profile's (record 5).
    measureInfo->leqInt = -1;
    UnitFileParserM24K_ver107::readCompFilterTypeWord(r, channel().micInfo, MicInfo::compFilterTypeBit);
}

std::optional<std::int32_t> UnitFileParserM24LRS_ver107::profileFilterCodeOf(std::uint16_t word) const {
    switch (word) {
        case 1:
            return 0;
        case 2:
            return 2;
        case 3:
            return 3;
        default:
            return std::nullopt;
    }
}

void UnitFileParserM24LRS_ver107::readProfilesRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserM24K_ver106::readProfilesRecord(in, words);
    in.clear();
    in.seekg(start);
    const auto p = readPayloadAtLeast(in, words, 1);
    PayloadReader r(p, 5);
    const int count = r.u16() >> 8;
    for (int i = 0; i < count; ++i) {
        const NestedRecord n = readNestedHeader(r);
        // The base has checked the nested records' lengths.
        if (ProfileInfo* pi = channel().profilesInfo.itemAt(i); n.id == 6 && pi != nullptr) {
            r.seek(n.start + 8);
            pi->leqInt = r.u16() != 0 ? 1u : 0u;
        }
        r.seek(n.end());
    }
}

TriggerInfo UnitFileParserM24LRS_ver107::readTriggerRecord(std::istream& in, std::uint16_t words, int kind) {
    const std::streamoff start = in.tellg();
    const TriggerInfo t = UnitFileParserM24K_ver106::readTriggerRecord(in, words, kind);
    if (kind != 4)
        return t;
    if (words < 11)
        throw InvalidFileFormatException(1, words, 11, -1);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 11);
    // Words 11 and 12 are read only when the record holds them: an 11-word record ends before them.
    if (bytes.size() >= 26)
        applyRecordingRangeAndGain(deviceInfo->waveInfo, bytes);
    return t;
}
