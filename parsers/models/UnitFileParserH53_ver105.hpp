#pragma once
// H53 file-format version 105: the rolling Leq LR1 and LR2 (results 213 and 214, their rolling times
// from record 4) take the place of the H51's LR15 and LR60 in the meter block, the logged values and
// the summary sequences of every profile; record 4 (at least 67 words) adds the start time in
// milliseconds, the compensation filter type and the rolling times; every trigger record holds at least
// 14 words and the wave trigger (record 45) gives the recording's range and gain; the speech
// transmission index records 97, 98 and 99 (StipaRecords) fill the project tree of the results.

#include "parsers/models/StipaRecords.hpp"
#include "parsers/models/UnitFileParserH53_ver103.hpp"

class UnitFileParserH53_ver105 : public UnitFileParserH53_ver103 {
public:
    static constexpr std::uint16_t stipaMeasurementId = 97;
    static constexpr std::uint16_t stipaBackgroundNoiseId = 98;
    static constexpr std::uint16_t stipaSetupId = 99;

    using UnitFileParserH53_ver103::UnitFileParserH53_ver103;
    const wchar_t* parserName() const override { return L"UnitFileParserH53_ver105"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    // The lineage's date and time words at the current position (record 4's payload start), then the
    // start time of day in milliseconds at byte 126 (0 for an invalid time).
    bool patchMeasureDateTime(std::iostream& out, const DateTime& time) const override;
    // The lineage's logger sequences; the logged LR1 and LR2 carry their rolling times (whole seconds)
    // as phon.
    void createLoggerSequences() override;
    // The H51 112 sequences with LR1 and LR2 for every profile in place of the rolling Leq of profile 1,
    // then the reverberation times.
    void postProcess() override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    // The lineage's profile setups; a sound channel's buffer bits 0x20 and 0x40 (LR15, LR60) become
    // 0x80 and 0x100 (LR1, LR2).
    void readProfilesRecord(std::istream& in, std::uint16_t words) override;
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;

    virtual void readStipaSetupRecord(std::istream& in, std::uint16_t words);
    virtual void readStipaMeasurementRecord(std::istream& in, std::uint16_t words);
    virtual void readStipaBackgroundNoiseRecord(std::istream& in, std::uint16_t words);

    // The SLM block of this version, also that of its summary converters.
    static void readSlmSummaryBlock(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                                    std::uint16_t setupFlags, const UndefinedReport* log);
    static void readSlmValues(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                              std::uint16_t setupFlags, const UndefinedReport* log) {
        readSlmSummaryBlock(in, result, settings, setupFlags, log);
    }

    static SummaryLayout summaryLayout();
    static std::vector<SummaryValue> summaryValues(const SummaryProfile& profile);

    // The STIPA reading state, kept for the whole parse.
    StipaRecords stipa;

protected:
    void decodeSlmValues(std::istream& in, SLMResults& r, const UndefinedReport* log) const override;
};
