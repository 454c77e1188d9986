#pragma once
// H51 file-format version 103: levels in hundredths of a dB. The meter blocks of record 7, the
// calibration factors of record 71 and the summary copies are stored unscaled; the logger record
// begins with a flags word (bit 0: the record is overloaded) and its levels and spectra carry no flag
// bits; record 23 gives the statistical levels' numbers only (its values reach the file through the
// summary copies).

#include "parsers/models/UnitFileParserH51_ver102.hpp"

class UnitFileParserH51_ver103 : public UnitFileParserH51_ver102 {
public:
    using UnitFileParserH51_ver102::UnitFileParserH51_ver102;
    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver103"; }

    // The H51 steps, then the feature bit of levels in hundredths.
    void resetFileResults() override;
    // Summary-result sequences over unscaled copies.
    void postProcess() override;
    // Bit 0 of the record's flags word: the record's span joins the overload periods (channel 0); a
    // record that starts at most 1 ms after the last period's end extends it.
    void collectLoggerRecordFlags(const std::uint8_t* record, std::uint32_t size, std::int64_t start,
                                  std::int64_t end, OverloadMap& overloads) const override;

    // The value readers of this version (also those of its summary converters).
    static void readSlmValues(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                              std::uint16_t setupFlags, const UndefinedReport* log);
    static void readDoseValues(std::istream& in, DoseMeterResults& result, const SettingsInfo* settings,
                               const UndefinedReport* log);
    // Record 23 as G3x lays it out, levels unscaled.
    static void readStatValues(std::istream& in, std::uint16_t words, StatResults& result);

protected:
    std::int32_t loggerFlagsWordOffset() const override { return 0; }
    std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> makeLoggerLevelConv(
        std::int32_t offset) const override;
    bool loggerSpectraInHundredths() const override { return true; }
    bool keepsStatisticsResults() const override { return false; }
    int calibrationFactorScale() const override { return 1; }
    void decodeSlmValues(std::istream& in, SLMResults& r, const UndefinedReport* log) const override;
    void decodeDoseValues(std::istream& in, DoseMeterResults& r, const UndefinedReport* log) const override;
};
