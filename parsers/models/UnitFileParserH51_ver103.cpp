#include "parsers/models/UnitFileParserH51_ver103.hpp"

#include "core/types/SettingsInfo.hpp"
#include "parsers/models/H51SummaryResults.hpp"
#include "parsers/models/UnitFileParserH51_ver103_LoggerSeqConvFunc.hpp"

void UnitFileParserH51_ver103::resetFileResults() {
    UnitFileParserH51_ver102::resetFileResults();
    settings->features |= 0x2;
}

void UnitFileParserH51_ver103::postProcess() {
    createSummaryResultSequences<UnitFileParserH51_ver103>(*this, h51SummaryLayout(1));
}

void UnitFileParserH51_ver103::collectLoggerRecordFlags(const std::uint8_t* record, std::uint32_t size,
                                                        std::int64_t start, std::int64_t end,
                                                        OverloadMap& overloads) const {
    if (size < 2 || (record[0] & 1) == 0)
        return;
    RangeList& periods = overloads[0];
    if (!periods.empty() && start <= periods.back() + 1)
        periods.back() = end;
    else
        periods.insert(periods.end(), {start, end});
}

std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> UnitFileParserH51_ver103::makeLoggerLevelConv(
    std::int32_t offset) const {
    return std::make_shared<UnitFileParserH51_ver103_LoggerSeqConvFunc>(offset, loggerFlagsWordOffset());
}

void UnitFileParserH51_ver103::readSlmValues(std::istream& in, SLMResults& r, const SettingsInfo* settings,
                                             std::uint16_t setupFlags, const UndefinedReport* log) {
    readSlmBlock(in, r, settings, setupFlags, log, slmBlockHundredths);
}

void UnitFileParserH51_ver103::readDoseValues(std::istream& in, DoseMeterResults& r, const SettingsInfo*,
                                              const UndefinedReport* log) {
    readDoseBlock(in, r, log, doseBlockHundredths);
}

void UnitFileParserH51_ver103::readStatValues(std::istream& in, std::uint16_t words, StatResults& result) {
    readStatisticsValues(in, words, result, 1);
}

void UnitFileParserH51_ver103::decodeSlmValues(std::istream& in, SLMResults& r,
                                               const UndefinedReport* log) const {
    readSlmValues(in, r, settings, setupFlags, log);
}

void UnitFileParserH51_ver103::decodeDoseValues(std::istream& in, DoseMeterResults& r,
                                                const UndefinedReport* log) const {
    readDoseValues(in, r, settings, log);
}
