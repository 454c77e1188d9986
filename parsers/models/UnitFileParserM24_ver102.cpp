#include "parsers/models/UnitFileParserM24_ver102.hpp"

#include <string_view>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/models/H51SummaryResults.hpp"

namespace {

// Narrow text of a fixed field.
std::wstring fieldText(const std::vector<std::uint8_t>& p, std::size_t offset, std::size_t bytes) {
    return AnsiFieldToWide(std::string_view(reinterpret_cast<const char*>(p.data()) + offset, bytes));
}

}  // namespace

void UnitFileParserM24_ver102::dispatchRecord(std::istream& in, std::uint16_t id,
                                              std::uint16_t payloadWords) {
    if (id != namesRecordId) {
        UnitFileParserM24_ver101::dispatchRecord(in, id, payloadWords);
        return;
    }
    const std::streamoff start = in.tellg();
    readNamesRecord(in, payloadWords);
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

void UnitFileParserM24_ver102::postProcess() {
    createSummaryResultSequences<UnitFileParserM24_ver102>(*this, summaryLayout(true, false));
}

void UnitFileParserM24_ver102::readNamesRecord(std::istream& in, std::uint16_t words) {
    const std::vector<std::uint8_t> p = readPayloadAtLeast(in, words, 32);
    UnitInfo& u = settings->unitInfo;
    // Each field: a word of no use, then its text.
    unitNameText = fieldText(p, 2, 14);
    setupNameText = fieldText(p, 18, 10);
    for (std::size_t i = 0; i < profileNames.size(); ++i)
        profileNames[i] = fieldText(p, 30 + 12 * i, 10);
    if (!unitNameText.empty()) {
        u.unitName = unitNameText;
        u.featMask |= 0x8;
    }
    if (!setupNameText.empty()) {
        u.setupName = setupNameText;
        u.featMask |= 0x10;
    }
}

void UnitFileParserM24_ver102::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24_ver101::readSetupExtension(r);
    // Record 88 comes before record 4: its names go to the profiles record 4 has just made.
    ChannelInfo& ch = channel();
    for (std::size_t i = 0; i < profileNames.size(); ++i)
        if (ProfileInfo* p = ch.profilesInfo.itemAt(static_cast<int>(i)))
            p->profileName = profileNames[i];
}

void UnitFileParserM24_ver102::readUnitRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserM24_ver101::readUnitRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> p = readPayloadAtLeast(in, words, unitRecordMinWords());
    PayloadReader r(p, -1);
    UnitInfo& u = settings->unitInfo;
    r.seek(18);
    u.microphoneSN = r.i32();
    u.featMask |= 0x4;
    if (words >= 12)
        u.unitNumber = static_cast<std::int32_t>((static_cast<std::uint32_t>(r.u16()) << 16) |
                                                 (static_cast<std::uint32_t>(u.unitNumber) & 0xFFFF));
}

void UnitFileParserM24_ver102::readDoseValues(std::istream& in, DoseMeterResults& r, const SettingsInfo*,
                                              const UndefinedReport* log) {
    readDoseBlock(in, r, log, doseBlockM24Lca);
}

void UnitFileParserM24_ver102::decodeDoseValues(std::istream& in, DoseMeterResults& r,
                                                const UndefinedReport* log) const {
    readDoseValues(in, r, settings, log);
}
