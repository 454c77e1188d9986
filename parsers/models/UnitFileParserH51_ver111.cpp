#include "parsers/models/UnitFileParserH51_ver111.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserH51_ver111::readUnitRecord(std::istream& in, std::uint16_t words) {
    if (words < 10)
        throw InvalidFileFormatException(1, words, 10, -1);
    const std::streamoff start = in.tellg();
    UnitFileParserH51_ver110::readUnitRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 10);
    PayloadReader r(bytes, 2);
    r.seek(18);
    UnitInfo& u = settings->unitInfo;
    u.unitNumber = static_cast<std::int32_t>((std::uint32_t{r.u16()} << 16) |
                                             (static_cast<std::uint32_t>(u.unitNumber) & 0xFFFF));
}

void UnitFileParserH51_ver111::writeUnitRecord(std::vector<std::uint8_t>& out) const {
    const std::size_t start = out.size();
    UnitFileParserH51_ver110::writeUnitRecord(out);
    if (out.size() < start + 22)
        return;
    const auto number = static_cast<std::uint32_t>(settings->unitInfo.unitNumber);
    auto put = [&](int word, std::uint32_t value) {
        out[start + 2 + 2 * static_cast<std::size_t>(word)] = static_cast<std::uint8_t>(value & 0xFF);
        out[start + 3 + 2 * static_cast<std::size_t>(word)] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    put(0, number & 0xFFFF);
    put(7, 0);
    put(9, number >> 16);
}

void UnitFileParserH51_ver111::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserH51_ver110::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 63);
    PayloadReader r(bytes, -1);
    r.seek(38);
    const std::uint16_t detector = r.u16();
    if (detector <= 2)
        channel().spectrumInfo.rmsDetector = static_cast<SpectrumInfo::RMSDetector>(detector);
}
