#include "parsers/models/UnitFileParserH51_ver109.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/models/H51SummaryResults.hpp"

void UnitFileParserH51_ver109::postProcess() {
    UnitFileParserH51_ver107::postProcess();
    const LoggerBodyReader* reader = summaryReader();
    MeasureInfo& m = *measureInfo;
    if (!reader || m.channelsInfo.empty() || m.channelsInfo.front().mode != ChannelInfo::acousticMode ||
        isDoseFile())
        return;
    const auto kinds = h51sr::collectStoredKinds(reader->srCycles);
    const auto it = kinds.find(7);
    if (it == kinds.end())
        return;
    // No overload flag of its own: the value belongs to the channel, not to profile 2's block.
    h51sr::createSrLoggerSequence(
        *this, it->second, 0, -1, ComplexResultType(217, 0),
        std::make_shared<UnitFileParser_SRLoggerSeqConvFunc>(lowFrequencyLeqOffset, -1, 1, it->second.bytes));
    m.leqLFFreqRange = std::pair(Frequency(20.0), Frequency(200.0));
    results->markSequences();
}
