#include "parsers/models/UnitFileParserH51K_ver110.hpp"

#include <string_view>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserH51K_ver110::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserH51K_ver108::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 21);
    PayloadReader r(bytes, -1);
    r.seek(40);
    if (const std::uint16_t code = r.u16(); code <= 2)
        setupModeCode = code;
}

void UnitFileParserH51K_ver111::dispatchRecord(std::istream& in, std::uint16_t id,
                                               std::uint16_t payloadWords) {
    if (id != rt60FilesId) {
        UnitFileParserH51K_ver110::dispatchRecord(in, id, payloadWords);
        return;
    }
    const std::streamoff start = in.tellg();
    readRt60FilesListRecord(in, payloadWords);
    in.clear();
    in.seekg(start + 2 * static_cast<std::streamoff>(payloadWords));
}

void UnitFileParserH51K_ver111::readRt60FilesListRecord(std::istream& in, std::uint16_t words) {
    std::vector<std::uint8_t> bytes;
    readPayload(in, words, bytes);
    readRt60FilesList(bytes, measureInfo->rt60Info.filesList);
}

void UnitFileParserH51K_ver111::readRt60FilesList(const std::vector<std::uint8_t>& payload,
                                                  std::vector<std::wstring>& files) {
    const auto words = static_cast<int>(payload.size() / 2);
    if (words < 1)
        throw InvalidFileFormatException(1, words, 1, -1);
    PayloadReader r(payload, -1);
    const std::uint16_t count = r.u16();
    if (words < count + 1)
        throw InvalidFileFormatException(1, words, count + 1, -1);
    int needed = 1;
    for (int i = 0; i < count; ++i) {
        const std::uint16_t length = r.u16();
        needed += length + 1;
        if (words < needed)
            throw InvalidFileFormatException(1, words, needed, -1);
        const auto* text = reinterpret_cast<const char*>(payload.data() + r.position());
        files.push_back(AnsiToWide(std::string_view(text, 2u * length)));
        r.seek(r.position() + 2u * length);
    }
}
