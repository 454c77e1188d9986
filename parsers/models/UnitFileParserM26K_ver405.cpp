#include "parsers/models/UnitFileParserM26K_ver405.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/HeaderRecordWriter.hpp"

void UnitFileParserM26K_ver405::writeUnitRecord(std::vector<std::uint8_t>& out) const {
    using namespace header_records;
    const UnitInfo& u = settings->unitInfo;
    out.push_back(0x02);
    out.push_back(0x0B);
    appendWord(out, 0);
    appendWord(out, static_cast<std::uint32_t>(u.unitType));
    appendWord(out, static_cast<std::uint32_t>(u.softwareVersion.int100));
    appendWord(out, packedDateWord(u.softwareDate, true));
    appendWord(out, static_cast<std::uint32_t>(u.unitSubType));
    appendWord(out, unitRecordVersion());
    appendWord(out, 0);
    // The readers take the sub-version from the high byte of this word.
    out.push_back(static_cast<std::uint8_t>(u.softwareMinorVersion));
    out.push_back(static_cast<std::uint8_t>(u.softwareSubVersion));
    const auto number = static_cast<std::uint32_t>(u.unitNumber);
    appendWord(out, number & 0xFFFF);
    appendWord(out, number >> 16);
}

void UnitFileParserM26K_ver405::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    if (id != 75)
        return UnitFileParserM26K_ver403::dispatchRecord(in, id, words);
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    skipRecord75(in, words);
    finishRecord(in, start, words);
}

void UnitFileParserM26K_ver405::skipRecord75(std::istream& in, std::uint16_t words) {
    readPayloadAtLeast(in, words, 6);
}

void UnitFileParserM26K_ver405::readChannelSetups(std::istream& in, std::uint16_t words) {
    const std::uint32_t needed = 9 * static_cast<std::uint32_t>(measureInfo->channelsInfo.size()) + 16;
    if (readsStrapTypes() && words < needed)
        throw InvalidFileFormatException(1, words, static_cast<int>(needed), -1);
    UnitFileParserM26K_ver403::readChannelSetups(in, words);
}

void UnitFileParserM26K_ver405::readChannelSetupsTail(PayloadReader& r) {
    UnitFileParserM26K_ver403::readChannelSetupsTail(r);
    if (!readsStrapTypes())
        return;
    MeasureInfo& m = *measureInfo;
    r.seek(2 * (9 * m.channelsInfo.size() + 14));
    m.forceInfo.strapType = static_cast<ForceInfo::StrapTypes>(r.u16());
    m.forceInfo4_6.strapType = static_cast<ForceInfo::StrapTypes>(r.u16());
}
