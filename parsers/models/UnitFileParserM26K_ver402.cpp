#include "parsers/models/UnitFileParserM26K_ver402.hpp"

#include "core/base/ParserException.hpp"

void UnitFileParserM26K_ver402::readSetupTextRecord(std::istream& in, std::uint16_t words) {
    if (words < 2)
        throw InvalidFileFormatException(1, words, 2, -1);
    if ((state.parseFlags & readM26Setup) == 0)
        return UnitFileParserM26_ver333::readSetupTextRecord(in, words);
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    SetupText text(p);
    text.skipLead();
    if (text.next() != ';')
        text.back();
    const std::uint8_t low = text.next();
    const std::uint8_t high = text.next();
    if ((low | high << 8) != 0x3123)
        throw UnsupportedSetupFileException();
}
