#include "parsers/models/UnitFileParserH51K_ver112.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/models/H51SummaryResults.hpp"

void UnitFileParserH51K_ver112::postProcess() {
    UnitFileParserH51K_ver111::postProcess();
    addWelmecSequences();
}

void UnitFileParserH51K_ver112::addWelmecSequences() {
    const UnitInfo& u = settings->unitInfo;
    if (u.isH51SubType3() || u.isH51SubType4())
        h51sr::addWelmecSequences(*this);
    results->markSequences();
}

void UnitFileParserH51K_ver112::readMeasureSetupRecord(std::istream& in, std::uint16_t words) {
    ChannelInfo& ch = channel();
    const std::streamoff start = in.tellg();
    UnitFileParserH51K_ver111::readMeasureSetupRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> bytes = readPayloadAtLeast(in, words, 16);
    PayloadReader r(bytes, -1);
    r.seek(30);
    const std::uint16_t flags = r.u16();
    std::uint32_t mask = 0;
    for (const auto& [bit, value] :
         {std::pair{0x1u, 2u}, std::pair{0x2u, 8u}, std::pair{0x4u, 4u}, std::pair{0x8u, 1u}})
        if ((flags & bit) != 0)
            mask |= value;
    ch.spectrumInfo.loggerMask = static_cast<decltype(ch.spectrumInfo.loggerMask)>(mask);
}
