#include "parsers/models/UnitFileParserH51K_ver104.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"

void UnitFileParserH51K_ver104::readUnitRecord(std::istream& in, std::uint16_t words) {
    UnitFileParserH53_ver105::readUnitRecord(in, words);
    UnitInfo& u = settings->unitInfo;
    u.featMask = (u.featMask & ~0x4u) | 0x80u;
}

void UnitFileParserH51K_ver104::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    ChannelInfo& ch = channel();  // the file's first channel, before anything is read
    const std::streamoff start = in.tellg();
    UnitFileParserH53_ver105::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 35);
    PayloadReader r(bytes, -1);
    r.seek(66);
    const std::uint16_t windScreen = r.u16();
    const std::uint16_t filter = r.u16();
    MicInfo& mic = ch.micInfo;
    mic.compFilterType = filter <= 4 ? filter : 0;
    mic.micFeatures = (mic.micFeatures | MicInfo::compFilterTypeBit) & ~MicInfo::windScreenBit;
    if (filter == 1 || filter == 2) {
        mic.windScreen = windScreen != 0;
        mic.micFeatures |= MicInfo::windScreenBit;
    }
    ch.featuresMask |= 0x10;
}
