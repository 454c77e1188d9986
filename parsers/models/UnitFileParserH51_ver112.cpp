#include "parsers/models/UnitFileParserH51_ver112.hpp"

#include "parsers/models/H51SummaryResults.hpp"

void UnitFileParserH51_ver112::readSlmResults(std::istream& in, std::uint16_t words,
                                              ProfileResults& profile) {
    UnitFileParserH51_ver111::readSlmResults(in, words, profile);
    noteRecordAttribute(SummaryLayout::profileBlockAttribute, words + 1);
}

void UnitFileParserH51_ver112::readDoseResults(std::istream& in, std::uint16_t words,
                                               ProfileResults& profile) {
    UnitFileParserH51_ver111::readDoseResults(in, words, profile);
    noteRecordAttribute(SummaryLayout::profileBlockAttribute, words + 1);
}

std::vector<SummaryValue> UnitFileParserH51_ver112::summaryValues(const SummaryProfile& p) {
    std::vector<SummaryValue> v = UnitFileParserH51_ver107::summaryValues(p);
    v.insert(v.end(), {{38, 235}, {40, 232}});
    return v;
}

SummaryLayout UnitFileParserH51_ver112::summaryLayout() {
    SummaryLayout l = UnitFileParserH51_ver107::summaryLayout();
    l.blockSizeFromFile = true;
    l.values = summaryValues;
    l.slmMask = 0x301FF;
    l.doseMask = 0x61403FF;
    return l;
}

void UnitFileParserH51_ver112::postProcess() {
    createSummaryResultSequences<UnitFileParserH51_ver112>(*this, summaryLayout());
}

void UnitFileParserH51_ver112::readSlmSummaryBlock(std::istream& in, SLMResults& r,
                                                   const SettingsInfo* settings, std::uint16_t setupFlags,
                                                   const UndefinedReport* log) {
    readSlmBlock(in, r, settings, setupFlags, log, slmSummaryBlockExSd);
}

void UnitFileParserH51_ver112::readDoseSummaryBlock(std::istream& in, DoseMeterResults& r,
                                                    const SettingsInfo*, const UndefinedReport* log) {
    readDoseBlock(in, r, log, doseBlockExSd);
}

void UnitFileParserH51_ver112::decodeSlmValues(std::istream& in, SLMResults& r,
                                               const UndefinedReport* log) const {
    readSlmSummaryBlock(in, r, settings, setupFlags, log);
}

void UnitFileParserH51_ver112::decodeDoseValues(std::istream& in, DoseMeterResults& r,
                                                const UndefinedReport* log) const {
    readDoseSummaryBlock(in, r, settings, log);
}
