#include "parsers/models/UnitFileParserM26N_ver503.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserM26N_ver503::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t words) {
    if (id != 78)
        return UnitFileParserM26N_ver501::dispatchRecord(in, id, words);
    const std::int64_t start = static_cast<std::int64_t>(in.tellg());
    readSetupTextRecord(in, words);
    finishRecord(in, start, words, false);
}

void UnitFileParserM26N_ver503::readSetupTextRecord(std::istream& in, std::uint16_t words) {
    if (words < 8)
        throw InvalidFileFormatException(0, -1, -1, -1);
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    SetupText text(p);
    text.skipLead();
    text.expect("AA");
    if (text.next() != ',') {
        text.back();
        text.expect("1,");
    }
    const std::string version = text.field();
    if (version.size() < 4)
        throw InvalidFileFormatException(0, -1, -1, -1);
    SetupVerInfo& info = settings->textSetupInfo;
    info.setupVersion =
        Int100::fromRaw(100 * decimal(std::string_view(version).substr(0, version.size() - 1)));
    info.setupSubVersion = version.back() - '0';
    text.skipLine();
    text.expect("AA2,");
    text.field();
}
