#pragma once
// H51 files of file-format version 101, the first class of the H51 branch and the first model parser
// the factory creates. Against G4x 615 it reads its own tail of the measurement setup (record 4, whose
// head states the number of channels), profile setups without calibration and with surplus ones
// skipped (record 5), its sound-level-meter and dose blocks (nested record 8 of record 7, see
// MeterBlocks.hpp), octave spectra in hundredths of a dB (also records 48 and 50), triggers (record 45
// is the wave trigger), calibration (record 71, record 72 empty), and builds the summary-result
// sequences of a logger file after its logger data.
//
// Levels are signed words in tenths of a dB stored x 10; 0xD000 is undefined. The static value
// readers decode a payload without a parser, so the summary-result converters, which outlive the
// parser, decode stored copies of the records with them.

#include <cstdint>
#include <functional>
#include <istream>

#include "parsers/models/MeterBlocks.hpp"
#include "parsers/models/UnitFileParserG4x_ver615.hpp"

class DoseMeterInfo;
class MeasureInfo;
class DoseMeterResults;
class OctaveResults;
class SLMResults;
class StatResults;
class HistogramResults;
class SettingsInfo;
class EventInfo;

class UnitFileParserH51_ver101 : public UnitFileParserG4x_ver615 {
public:
    static constexpr std::uint16_t calibrationRecordId = 71;
    static constexpr std::uint16_t reservedRecordId72 = 72;
    // Words of a nested record 8 the value readers need.
    static constexpr std::uint16_t mainValuesWords = 17;

    using UndefinedReport = ::UndefinedReport;

    explicit UnitFileParserH51_ver101(SingleFile& file, ParserEvents* events = nullptr);

    const wchar_t* parserName() const override { return L"UnitFileParserH51_ver101"; }

    void resetFileResults() override;
    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;
    // After the logger data (the body reader's summary step): the summary-result sequences.
    virtual void postProcess();
    // Whether the final step for audio-recording files runs for this version's files.
    virtual bool allowsWaveFileStep() const { return false; }

    void readUnitRecord(std::istream& in, std::uint16_t words) override;
    void readMeasureSetupRecord(std::istream& in, std::uint16_t words) override;
    void readSlmResults(std::istream& in, std::uint16_t words, ProfileResults& profile) override;
    void readDoseResults(std::istream& in, std::uint16_t words, ProfileResults& profile) override;
    // Spectrum bands are stored unscaled (hundredths of a dB).
    void readOctaveBands(std::istream& in, std::uint16_t words, OctaveResults& result, bool check) override;
    TriggerInfo readTriggerRecord(std::istream& in, std::uint16_t words, int kind) override;
    virtual void readCalibrationRecord(std::istream& in, std::uint16_t words);
    virtual void readReservedRecord72(std::istream& in, std::uint16_t words);

    // ---- Value readers (no parser needed) -----------------------------------------------------
    // Decode a nested record 8 payload into `result`, whose SeqInfo names the profile. A payload
    // cut short leaves the fields behind the cut as they are.
    static void readSlmValues(std::istream& in, SLMResults& result, const SettingsInfo* settings,
                              std::uint16_t setupFlags, const UndefinedReport* log);
    static void readDoseValues(std::istream& in, DoseMeterResults& result, const SettingsInfo* settings,
                               const UndefinedReport* log);
    // Decodes an octave-spectrum payload; with `check` a payload shorter than its bands is
    // InvalidFileFormatException kind 1, without it the bands present are read.
    static void readOctaveValues(std::istream& in, std::uint16_t words, OctaveResults& result, bool check);
    // Statistics and histogram copies decode as the G3x records.
    static void readStatValues(std::istream& in, std::uint16_t words, StatResults& result);

    // The summary-result step passes this on to the level converters: 0, stored levels are tenths.
    static constexpr int summaryScaleFlag = 0;

    // What the summary-result step reads: the logger body's cycles, and the dose test of the setup.
    const LoggerBodyReader* summaryReader() const { return loggerReader(); }
    bool isDoseFile() const { return isDoseMeasurement(); }

protected:
    // A body reader whose summary step runs postProcess while the body's cycles are all at hand.
    std::unique_ptr<LoggerBodyReader> makeLoggerBodyReader() override;
    // Record 4 states the number of channels; its flags word always has bits 5 to 7 set.
    SetupChannelWord setupChannelWord() const override { return SetupChannelWord::Count; }
    std::uint16_t setupFlagsOf(std::uint16_t word) const override {
        return static_cast<std::uint16_t>(word | 0xE0);
    }
    // The calibration comes from record 71, not from the profile setups.
    bool profileSetupsCarryCalibration() const override { return false; }
    bool spectraAreSimpleResults() const override { return false; }
    // A profile setup past the profiles of record 4 is skipped with a parse-log line.
    void onSurplusProfileSetup(int index) override;
    // The filter code of an event or wave trigger's filter word.
    virtual std::optional<std::int32_t> triggerFilterCodeOf(std::uint16_t word) const {
        return filterCodeOf(word);
    }
    const ProfileInfo* profileInfoOf(const ProfileResults& profile) const;

    // Record 4: criterion, threshold (tenths of a dB) and exchange rate of the three dose channels, and
    // their upper-limit and peak thresholds, each in this order.
    static void readDoseChannels(PayloadReader& r, DoseMeterInfo& dose);
    static void readDoseThresholds(PayloadReader& r, DoseMeterInfo& dose);
    // Record 4: the pause schedule, five entries of three words (enabled; start and end as hours in the
    // high byte and minutes in the low byte), numbered 1 to 5. A repeated record 4 describes the pauses
    // anew.
    static void readPauseSchedule(PayloadReader& r, MeasureInfo& measure);
    // Record 71: the scale of the calibration factors (10: tenths of a dB stored), and whether each
    // calibration carries its level after the factor.
    virtual int calibrationFactorScale() const { return 10; }
    // Words 11 and 12 of a trigger record of at least 13 words: the recording's range (hundredths of a
    // dB, also the first channel's wave range) and its signal gain.
    void applyRecordingRangeAndGain(EventInfo& recording, const std::vector<std::uint8_t>& payload);
    virtual bool calibrationHasLevel() const { return false; }
    // The calibration type a record-71 type word stands for (-1, no calibration, passes unchanged).
    virtual std::int32_t calibrationTypeOf(std::int32_t word) const { return word; }

    // Nested record 8 of record 7: the fewest words a meter block may have, and the value readers of
    // this version that decode it (the summary converters call the same static readers).
    virtual std::uint16_t meterValuesMinWords() const { return mainValuesWords; }
    virtual void decodeSlmValues(std::istream& in, SLMResults& r, const UndefinedReport* log) const;
    virtual void decodeDoseValues(std::istream& in, DoseMeterResults& r, const UndefinedReport* log) const;

private:
    // The one body of readSlmResults and readDoseResults.
    template <class R>
    void readMeterResults(std::istream& in, std::uint16_t words, ProfileResults& profile, R& target,
                          std::int32_t kind);
};
