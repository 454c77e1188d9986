#include "parsers/models/UnitFileParserH53_ver102.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserH53_ver102::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    const std::streamoff start = in.tellg();
    UnitFileParserH53_ver101::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 63);
    PayloadReader r(bytes, -1);
    r.seek(36);
    const std::uint16_t filter = r.u16();
    MicInfo& mic = channel().micInfo;
    mic = MicInfo();
    if (filter <= 1) {
        mic.compFilter = filter == 1;
        mic.micFeatures |= MicInfo::compFilterBit;
    } else if (filter <= 3) {
        mic.compFilterType = filter - 1;
        mic.micFeatures |= MicInfo::compFilterTypeBit;
        r.seek(66);
        mic.windScreen = r.u16() != 0;
        mic.micFeatures |= MicInfo::windScreenBit;
    }
}
