#include "parsers/models/UnitFileParserM24LRS_ver109.hpp"

#include <string_view>

#include "core/base/ParserException.hpp"
#include "core/base/TextConv.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParserM24_ver117.hpp"

void UnitFileParserM24LRS_ver109::postProcess() {
    createSummaryResultSequences<UnitFileParserM24LRS_ver109>(*this, summaryLayout(true, true));
    if (hasWelmecValues())
        h51sr::addWelmecSequences(*this);
    results->markSequences();
}

void UnitFileParserM24LRS_ver109::readNamesRecord(std::istream& in, std::uint16_t words) {
    if (words < 38)
        throw InvalidFileFormatException(1, words, 38, -1);
    const std::streamoff start = in.tellg();
    UnitFileParserM24LRS_ver107::readNamesRecord(in, words);
    in.clear();
    in.seekg(start);
    const std::vector<std::uint8_t> p = readPayloadAtLeast(in, words, 38);
    // A word of no use, then the text.
    profile4NameText = AnsiFieldToWide(std::string_view(reinterpret_cast<const char*>(p.data()) + 66, 10));
}

void UnitFileParserM24LRS_ver109::readSetupExtension(PayloadReader& r) {
    UnitFileParserM24LRS_ver107::readSetupExtension(r);
    DoseMeterInfo& d = measureInfo->doseMeterInfo;
    r.seek(108);
    const auto tenths = [](std::uint16_t w) { return Db100::fromRaw(10 * static_cast<std::int16_t>(w)); };
    d.ultThresholdLevelEx = {{1, d.ultThresholdLevel},
                             {2, d.ultThresholdLevel_2},
                             {3, d.ultThresholdLevel_3},
                             {4, tenths(r.u16())}};
    d.peakcThresholdLevelEx = {{1, d.peakcThresholdLevel},
                               {2, d.peakcThresholdLevel_2},
                               {3, d.peakcThresholdLevel_3},
                               {4, tenths(r.u16())}};
    d.criterionLevelEx = {{1, d.doseCriterionLevel},
                          {2, d.doseCriterionLevel_2},
                          {3, d.doseCriterionLevel_3},
                          {4, tenths(r.u16())}};
    d.thresholdLevelEx = {{1, d.doseThresholdLevel},
                          {2, d.doseThresholdLevel_2},
                          {3, d.doseThresholdLevel_3},
                          {4, tenths(r.u16())}};
    d.exchangeRateEx = {
        {1, d.doseExchangeRate}, {2, d.doseExchangeRate_2}, {3, d.doseExchangeRate_3}, {4, r.u16()}};
    UnitFileParserM24_ver117::readLex8hModeWord(r, *measureInfo);
    // Record 88 comes first, as for the other names.
    if (ProfileInfo* fourth = channel().profilesInfo.itemAt(3))
        fourth->profileName = profile4NameText;
}
