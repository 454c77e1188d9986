#include "parsers/models/UnitFileParserM24_ver114.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/models/H51SummaryResults.hpp"

void UnitFileParserM24_ver114::postProcess() {
    createSummaryResultSequences<UnitFileParserM24_ver114>(*this, summaryLayout(true, true));
}

void UnitFileParserM24_ver114::readUnitRecord(std::istream& in, std::uint16_t words) {
    const std::vector<std::uint8_t> p = readPayloadAtLeast(in, words, 12);
    PayloadReader r(p, 2);
    UnitInfo& u = settings->unitInfo;
    const std::uint32_t low = r.u16();
    u.unitType = r.u16();
    u.softwareVersion = Int100::fromRaw(r.u16());
    u.softwareDate = DateTime(r.u16(), std::uint16_t{0});
    const std::int32_t mode = r.u16();
    for (ChannelInfo& c : measureInfo->channelsInfo)
        c.mode = mode;
    u.unitSubType = r.u16();
    u.fileSystemVersion = Int100::fromRaw(r.u16());
    r.skip(2);
    u.softwareSubVersion = r.u16();
    u.microphoneSN = r.i32();
    u.unitNumber = static_cast<std::int32_t>((static_cast<std::uint32_t>(r.u16()) << 16) | low);
    u.featMask |= 0x7;
}
