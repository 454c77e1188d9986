#pragma once
// H51 file-format version 107: a measurement setup (record 4, 48 words) with outdoor filter,
// thresholds and logger split times; profile setups with a peak filter; the SLM block of record 7 in
// 19 words (readSlmSummaryBlock) and the M24's dose block; the M24's logger flags (bit 1: high
// vibration); the summary-record counter (record 89); the wave recording range of the event trigger;
// summary-result sequences over 40-byte profile blocks with the overload at byte 44.

#include <vector>

#include "parsers/models/UnitFileParserH51_ver106.hpp"

struct SummaryLayout;
struct SummaryProfile;
struct SummaryValue;

class UnitFileParserH51_ver107 : public UnitFileParserH51_ver106 {
public:
    static constexpr std::uint16_t summaryRecordNumberId = 89;

    using UnitFileParserH51_ver106::UnitFileParserH51_ver106;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver107"; }

    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    void postProcess() override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    // The version-104 reader; then, for the event trigger (kind 3) of a file that has one, the wave
    // recording range of the first channel.
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;
    void collectLoggerTimeLists(const std::uint8_t* record, std::uint32_t size, std::int64_t start,
                                std::int64_t end, RangeList& highVibration,
                                RangeList& noMotion) const override;

    // The 19-word SLM block of this version; the summary converters reach it as readSlmValues.
    static void readSlmSummaryBlock(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                                    std::uint16_t setupFlags, const UndefinedReport* log);
    static void readSlmValues(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                              std::uint16_t setupFlags, const UndefinedReport* log) {
        readSlmSummaryBlock(in, result, settings, setupFlags, log);
    }
    // The M24's dose block with Lc-a.
    static void readDoseValues(std::istream& in, DoseMeterResults& result, const SettingsInfo* settings,
                               const UndefinedReport* log);

    // The summary layout of this version (later ones change it), and the value sequences of a
    // profile's block.
    static SummaryLayout summaryLayout();
    static std::vector<SummaryValue> summaryValues(const SummaryProfile& profile);

protected:
    std::optional<std::int32_t> peakFilterCodeOf(std::uint16_t word) const override {
        return filterCodeOf(word);
    }
    std::uint16_t meterValuesMinWords() const override { return 19; }
    void decodeSlmValues(std::istream& in, SLMResults& r, const UndefinedReport* log) const override;
    void decodeDoseValues(std::istream& in, DoseMeterResults& r, const UndefinedReport* log) const override;
};
