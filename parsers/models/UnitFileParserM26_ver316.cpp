#include "parsers/models/UnitFileParserM26_ver316.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/SettingsInfo.hpp"

void UnitFileParserM26_ver316::readChannelSetup(std::istream& in, std::uint16_t& words, ChannelInfo& c,
                                                std::uint16_t outerWords) {
    if (settings->unitInfo.fileSystemVersion.int100 == 316 &&
        outerWords == 9 * deviceInfo->numberOfChannels && words == 7)
        words = 8;
    UnitFileParserM26_ver315::readChannelSetup(in, words, c, outerWords);
}

void UnitFileParserM26_ver316::readChannelSetupTail(PayloadReader& r, std::uint16_t words, ChannelInfo& c) {
    UnitFileParserM26_ver315::readChannelSetupTail(r, words, c);
    if (words < 8)
        throw InvalidFileFormatException(1, words, 8, -1);
    c.rangeGainFactor = Db100();
    c.featuresMask &= ~ChannelInfo::rangeGainFactorBit;
    r.seek(14);
    c.waveRangeDb = waveRangeOf(r.i16(), c);
    c.featuresMask |= ChannelInfo::waveRangeDbBit;
}

Db100 UnitFileParserM26_ver316::waveRangeOf(std::int16_t word, const ChannelInfo& c) const {
    std::int32_t range = word + c.calibrationInfo.calibrationFactor.db100 + 903;
    const ProfileInfo* first = c.profilesInfo.itemAt(0);
    if (first && filterFamily(first->filter.filter) == 1)
        range += deviceInfo->refLev.acc.db100 - deviceInfo->refLev.vel.db100 + 3400;
    return Db100::fromRaw(range);
}
