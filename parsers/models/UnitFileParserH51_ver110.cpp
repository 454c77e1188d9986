#include "parsers/models/UnitFileParserH51_ver110.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserH51_ver110::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    // The whole length is checked before the version-107 words are read.
    if (words < 63)
        throw InvalidFileFormatException(1, words, 63, -1);
    const std::streamoff start = in.tellg();
    UnitFileParserH51_ver109::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 63);
    PayloadReader r(bytes, -1);
    r.seek(96);
    readPauseSchedule(r, *measureInfo);
}
