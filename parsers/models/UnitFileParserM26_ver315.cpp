#include "parsers/models/UnitFileParserM26_ver315.hpp"

#include "core/base/ParserException.hpp"
#include "core/types/ChannelInfo.hpp"

void UnitFileParserM26_ver315::resetFileResults() {
    UnitFileParserM26_ver314::resetFileResults();
    octaveValuesInHundredths = 1;
}

void UnitFileParserM26_ver315::readChannelSetupTail(PayloadReader& r, std::uint16_t words, ChannelInfo& c) {
    UnitFileParserM26_ver314::readChannelSetupTail(r, words, c);
    if (words < 7)
        throw InvalidFileFormatException(1, words, 7, -1);
    r.seek(12);
    c.rangeGainFactor = Db100::fromRaw(r.i16());
    c.featuresMask |= ChannelInfo::rangeGainFactorBit;
}

void UnitFileParserM26_ver315::readVectorInfoTail(PayloadReader& r, VectorInfo& v) {
    UnitFileParserM26_ver314::readVectorInfoTail(r, v);
    if (r.size() < 20)
        throw InvalidFileFormatException(1, static_cast<int>(r.size() / 2), 10, -1);
    r.seek(18);
    v.vectorType = r.u16();
    v.features |= 0x1;
}
