#include "parsers/models/UnitFileParserG4x_ver614.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserG4x_ver614::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    if (words < 30)
        throw InvalidFileFormatException(1, words, 30, -1);
    const std::streamoff start = in.tellg();
    UnitFileParserG4x_ver613::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start + 58);
    std::uint8_t b[2] = {0, 0};
    if (!in.read(reinterpret_cast<char*>(b), 2))
        throw std::ios_base::failure("file ends inside the measurement setup");
    const std::uint16_t w = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    if (w <= 2)
        channel().spectrumInfo.rmsDetector = static_cast<SpectrumInfo::RMSDetector>(w);
}
