#include "parsers/models/UnitFileParserH53_ver101.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserH53_ver101::readUnitRecord(std::istream& in, std::uint16_t words) {
    if (words < 12)
        throw InvalidFileFormatException(1, words, 12, -1);
    const std::streamoff start = in.tellg();
    UnitFileParserH51_ver112::readUnitRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 12);
    PayloadReader r(bytes, 2);
    r.seek(20);
    UnitInfo& u = settings->unitInfo;
    u.microphoneSN = static_cast<std::int32_t>(r.u32());
    u.featMask |= 0x4;
}

void UnitFileParserH53_ver101::writeUnitRecord(std::vector<std::uint8_t>& out) const {
    const std::size_t start = out.size();
    UnitFileParserH51_ver112::writeUnitRecord(out);
    if (out.size() != start + 22)
        return;
    out[start + 1] = 13;
    const auto serial = static_cast<std::uint32_t>(settings->unitInfo.microphoneSN);
    for (const std::uint32_t w : {serial & 0xFFFF, serial >> 16}) {
        out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
}

void UnitFileParserH53_ver101::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    UnitFileParserH51_ver112::readMeasureSetupRecord(in, words);
    channel().micInfo.outdoorFilter = false;
}

std::int32_t UnitFileParserH53_ver101::calibrationTypeOf(std::int32_t word) const {
    return word == 2 ? 7 : word == 4 ? 5 : word;
}
