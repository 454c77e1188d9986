#pragma once
// H51 file-format version 112: the meter blocks of record 7 (SLM and dose) grow to 21 words by Ex
// (result 235) and SD (result 232), which also become summary sequences of every profile; the record
// readers note each block's size in the stored copies, and the summary step takes the profile blocks'
// stride from it (22 words with the header when no copy noted one). The base of versions 113 and 114
// and of the H53.

#include "parsers/models/UnitFileParserH51_ver111.hpp"

class UnitFileParserH51_ver112 : public UnitFileParserH51_ver111 {
public:
    using UnitFileParserH51_ver111::UnitFileParserH51_ver111;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver112"; }

    // The lineage's readers (at least 21 words), noting the block's size in words with its header.
    void readSlmResults(std::istream& in, std::uint16_t words, ProfileResults& profile) override;
    void readDoseResults(std::istream& in, std::uint16_t words, ProfileResults& profile) override;
    // The version-107 sequences over blocks of the noted size, with Ex and SD.
    void postProcess() override;

    // The 21-word blocks, also those of the summary converters.
    static void readSlmSummaryBlock(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                                    std::uint16_t setupFlags, const UndefinedReport* log);
    static void readSlmValues(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                              std::uint16_t setupFlags, const UndefinedReport* log) {
        readSlmSummaryBlock(in, result, settings, setupFlags, log);
    }
    static void readDoseSummaryBlock(std::istream& in, DoseMeterResults& result, const SettingsInfo* settings,
                                     const UndefinedReport* log);
    static void readDoseValues(std::istream& in, DoseMeterResults& result, const SettingsInfo* settings,
                               const UndefinedReport* log) {
        readDoseSummaryBlock(in, result, settings, log);
    }

    static SummaryLayout summaryLayout();
    static std::vector<SummaryValue> summaryValues(const SummaryProfile& profile);

protected:
    std::uint16_t meterValuesMinWords() const override { return 21; }
    void decodeSlmValues(std::istream& in, SLMResults& r, const UndefinedReport* log) const override;
    void decodeDoseValues(std::istream& in, DoseMeterResults& r, const UndefinedReport* log) const override;
};
