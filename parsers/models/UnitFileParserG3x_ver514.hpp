#pragma once
// The root of the main model-parser lineage: reads files of file-format version 514 of the G3x
// family. It is a base only (no factory family creates it); every later model of the lineage derives
// from it and replaces single readers where its layout changed.
//
// Records (payload offsets in bytes, little-endian words, levels in tenths of a dB stored x 10 as
// Db100, 0xD000 = undefined):
//   1 file header (read by the base), 2 unit, 3 user text, 4 measurement setup, 5 profile setups
//   (nested 6), 7 main results (nested 8), 9 histogram classes (nested 10), 11 profile histogram,
//   14/16/38-41 octave spectra, 15 logger header (the logger data follows it), 17/21/22 FFT setups,
//   18/36/37 FFT spectra, 19 octave-band histogram classes, 20 octave-band histogram, 23 statistics,
//   24 spectrum totals, 25 user filter, 26 RT60 settings, 27 RT60 results, 28 averaged RT60 results,
//   29 tonality, 30 loudness, 31 RPM, 32 text setup version, 33 reserved, 34 envelope filter,
//   42 meteo, 116 RT60 decay-analysis table (parse log only); 35 is skipped silently. Other ids are noted in
//   the file's skippedRecordIds and in the parse log, and skipped.
// The logger data behind record 15 is read by the shared logger-body reader, which takes it to the end
// of the file (a stated size that disagrees with the file is the owner's choice) and ends the parse.
//
// A G3x file has one channel: initialisation (resetFileResults) creates channel 1 in the settings and
// its ChannelResults; the readers write into index 0 of both.
//
// While the logger reader replays a summary-results block (`inSRBlock`), readers update the setup but
// add no results and set no results-mask bits (exceptions are stated at the reader).
//
// Reader contract: the stream stands at the first payload word, `words` is the payload length in
// words; a reader need not consume its payload (the dispatcher repositions behind it). A payload
// shorter than a reader needs is InvalidFileFormatException kind 1 (length and minimum in words).

#include <array>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/MeteoInfo.hpp"
#include "core/types/MeteoResults.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/NestedRecord.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/UnitFileParser.hpp"

class ChannelInfo;
class ChannelResults;
class DateTime;
class FFTResults;
class OctaveResults;
class ProfileInfo;
class SpectrumInfo;
class StatResults;
struct TotalInfo;
struct UnitInfo;

class UnitFileParserG3x_ver514 : public UnitFileParser {
public:
    static constexpr std::uint16_t loggerHeaderId = 15;
    // Bytes the two header-record writers append together.
    static constexpr std::size_t headerRecordsSize = 42;

    // (channel index, profile index, result code) -> summary-record numbers where it was undefined.
    using UndefinedResultKey = std::tuple<std::int32_t, std::int32_t, std::int32_t>;
    using UndefinedResultTimes = std::map<UndefinedResultKey, std::vector<std::int64_t>>;
    // Byte offset in the logger record -> runs of logger record numbers whose word there is 0xD000.
    using UndefinedLoggerWords = LoggerMissingLists;
    // Channel index -> overload periods as flat (start ms, end ms) pairs.
    using OverloadMap = std::map<std::uint32_t, RangeList>;

    explicit UnitFileParserG3x_ver514(SingleFile& file, ParserEvents* events = nullptr);
    ~UnitFileParserG3x_ver514() override;

    // ---- Header-record writers (setup files are headed with them) -----------------------------
    // Record 1 from the file's headerInfo; nothing for a file kind outside 0..3.
    void writeFileHeaderRecord(std::vector<std::uint8_t>& out) const override;
    // Record 2 from unitInfo and the first channel; the inverse of readUnitRecord.
    void writeUnitRecord(std::vector<std::uint8_t>& out) const override;
    std::size_t getHeaderRecordsSize() const override;
    // Rewrites the sizes of an existing record 15 (`first`: its payload words; `flag`: clear the
    // fourth size when the record has one).
    bool patchLoggerHeader(std::ostream& out, std::uint16_t first, std::int64_t dataSize,
                           std::int64_t recordCount, bool flag) const override;
    // Writes the date and time words of record 4 at the current position (0, 0 for an invalid time).
    bool patchMeasureDateTime(std::iostream& out, const DateTime& time) const override;

    // ---- Parse-loop hooks ----------------------------------------------------------------------
    // The file-data initialisation: base reset, one channel with its results, parser state cleared.
    void resetFileResults() override;
    // The logger record of the parse flags 0x2 and 0x20 is the base's record 4, as for every model:
    // the probes stop behind the setup, and a result file (no record 15) meets it too.
    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;

    // ---- Logger (record 15 and the data behind it) ---------------------------------------------
    std::uint32_t getLoggerRecordSize() const override;
    // Adds the record [start, end] to the overload periods of every channel with an overload flag.
    virtual void collectLoggerRecordFlags(const std::uint8_t* record, std::uint32_t size, std::int64_t start,
                                          std::int64_t end, OverloadMap& overloads) const;
    // The two further time lists a record's flags may add to (the first becomes high-vibration
    // markers, the second no-motion markers); this version has no such flags.
    virtual void collectLoggerTimeLists(const std::uint8_t*, std::uint32_t, std::int64_t, std::int64_t,
                                        RangeList&, RangeList&) const {}
    // Notes the profile-value words of a record that hold 0xD000 in undefinedLoggerWords.
    virtual void markUndefinedValues(const std::uint8_t* record, std::uint32_t size, std::int64_t recNo);
    // Builds the logger sequences over the file's logger storage and time axis.
    virtual void createLoggerSequences();
    // Where the logger record's own flags word lies (bit 0: the record is overloaded), or -1 when the
    // version keeps the overload in bit 0 of each level word and heads each channel's logged spectra
    // with a flag word of their own.
    virtual std::int32_t loggerFlagsWordOffset() const { return -1; }
    // Where the logged levels begin in a logger record.
    std::uint32_t loggerLevelsOffset() const;
    // The converter of the logged level at `offset`.
    virtual std::shared_ptr<SeqRawDataConvertFunc<Db100, SeqInfo>> makeLoggerLevelConv(
        std::int32_t offset) const;
    // Whether logged spectra are stored in hundredths of a dB (else tenths).
    virtual bool loggerSpectraInHundredths() const { return false; }

    // ---- Record readers (virtual: later versions replace single ones) --------------------------
    virtual void readUnitRecord(std::istream& in, std::uint16_t words);
    virtual void readUserTextRecord(std::istream& in, std::uint16_t words);
    virtual void readMeasureSetupRecord(std::istream& in, std::uint16_t words);
    virtual void readProfilesRecord(std::istream& in, std::uint16_t words);
    virtual void readMainResultsRecord(std::istream& in, std::uint16_t words);
    virtual void readSlmResults(std::istream& in, std::uint16_t words, ProfileResults& profile);
    virtual void readDoseResults(std::istream& in, std::uint16_t words, ProfileResults& profile);
    virtual void readVlmResults(std::istream& in, std::uint16_t words, ProfileResults& profile);
    // What a replayed summary copy of a profile's meter results reports of its cycle (overload,
    // under-range), for the cycle's commit; the file's own results stay as they were read.
    void noteCycleMeter(const ProfileResults& profile, const SLMResults& copy);
    void noteCycleMeter(const ProfileResults& profile, const DoseMeterResults& copy);
    void noteCycleMeter(const ProfileResults& profile, const VLMResults& copy);
    virtual void readFftSetupRecord(std::istream& in, std::uint16_t words, int analysis);
    // `swapBytes`: the first word's count and mask bytes change roles.
    virtual void readHistogramSetupRecord(std::istream& in, std::uint16_t words, bool swapBytes);
    // Returns the new class width.
    virtual Db100 readOctaveHistogramSetup(std::istream& in, std::uint16_t words);
    virtual void readTextSetupVersionRecord(std::istream& in, std::uint16_t words);
    virtual void readReservedRecord(std::istream& in, std::uint16_t words);
    virtual void readEnvelopeFilterRecord(std::istream& in, std::uint16_t words);
    // Returns the byte size of the logger data behind the record.
    virtual std::int64_t readLoggerBlock(std::istream& in, std::uint16_t words);
    virtual void readSpectrumTotalsRecord(std::istream& in, std::uint16_t words);

    // ---- Spectra, histograms, statistics, loudness, RPM and tonality --------------------------
    // (bodies in UnitFileParserG3x_ver514_Analysis.cpp)
    // `kind`: 0, 1, 4, 8, 5, 9 for records 14, 16, 38, 39, 40, 41 (12 and 13 for later versions'
    // records 48 and 50). The bands are decoded by readOctaveBands.
    virtual void readOctaveSpectrum(std::istream& in, std::uint16_t words, int kind);
    // Decodes the band words of an octave-spectrum payload into `result`.
    virtual void readOctaveBands(std::istream& in, std::uint16_t words, OctaveResults& result, bool check);
    // `analysis`: 0, 1, 2 for records 18, 36, 37.
    virtual void readFftSpectrum(std::istream& in, std::uint16_t words, int analysis);
    // Return the payload bytes read; the dispatcher positions the next record by them.
    virtual std::uint32_t readProfileHistogram(std::istream& in, std::uint16_t words);
    virtual std::uint32_t readOctaveHistogram(std::istream& in, std::uint16_t words);
    virtual void readStatisticsRecord(std::istream& in, std::uint16_t words);
    virtual void readLoudnessRecord(std::istream& in, std::uint16_t words);
    virtual void readRpmRecord(std::istream& in, std::uint16_t words);
    virtual void readTonalityRecord(std::istream& in, std::uint16_t words);
    // Decodes a stored copy of record 23 into one profile's levels (the profile of its SeqInfo);
    // `scale` 10 for levels stored in tenths of a dB, 1 for hundredths.
    static void readStatisticsValues(std::istream& in, std::uint16_t words, StatResults& result,
                                     int scale = 10);
    // Decodes a stored copy of record 11 (its count word and class counts) into `result`'s counts.
    static void readHistogramValues(std::istream& in, std::uint16_t words, HistogramResults& result);
    // ---- end of the spectra block ---------------------------------------------------------------

    // ---- State -----------------------------------------------------------------------------------
    std::uint16_t setupFlags = 0;  // record 4, offset 10; bits 3-5 are the SLM's lden type
    std::int64_t loggerDataSize = 0;
    std::int64_t loggerRecordCount = 0;
    // Lowest line, number of lines, number of totals of the FFT setup (one element each once read).
    std::array<std::vector<std::uint16_t>, 3> fftSetupWords;
    // Lowest band (or line), number of bands (or lines), number of totals of the logged spectra.
    std::array<std::vector<std::uint16_t>, 3> loggerBandWords;
    UndefinedResultTimes undefinedResultTimes;
    UndefinedLoggerWords undefinedLoggerWords;
    // Seconds of profile 1's main-results time, once read.
    std::optional<std::uint32_t> parsedMeasureTime;
    // Overload periods the logger data gave, by channel index.
    OverloadMap loggerOverloads;

    // Record 89 (the instrument's count of summary records, 32 bits unsigned; a second value behind
    // it is of no use): the first record of a file sets the base, so that the summary records are
    // numbered from 0 on the instrument's count. Dispatched by the versions that write it.
    virtual void readSummaryRecordNumberRecord(std::istream& in, std::uint16_t words);
    std::optional<std::int64_t> summaryRecordBase;

    // Number of the summary-results record being replayed (0 outside the logger data).
    virtual std::int64_t summaryRecordCounter() const;

protected:
    // The logger-body reader of this version (made at the first logger record).
    virtual std::unique_ptr<LoggerBodyReader> makeLoggerBodyReader();
    LoggerBodyReader* loggerReader() const { return loggerReader_.get(); }
    // The summary cycle's meter state of a profile (null without a logger reader).
    LoggerBodyReader::SRCycleMeter* cycleMeter(const ProfileResults& profile);
    // At the end of a replayed main-results record: every profile of the cycle takes profile 2's overload.
    void shareCycleOverload();

    // The instrument's function word as a device-function code.
    virtual std::int32_t mapDeviceFunction(std::uint16_t word) const;
    // Whether the measurement is a dose measurement (sound channel: dose results, not SLM).
    virtual bool isDoseMeasurement() const;
    bool isOctave1_1Function() const;
    bool isOctave1_3Function() const;
    // The main simple kind of the first channel: 6 for a sound channel, 4 for vibration.
    std::int32_t mainKind() const;

    // Vibration weighting codes: such a profile reports VDV, and MTVV with detector 4.
    static bool isVibrationWeighting(std::int32_t filterCode);
    // The spectra the logger records hold: 1, 3, 6 or 12 for octave spectra of that fraction, 15
    // for FFT spectra, 0 for none (by the device function).
    virtual int loggerSpectrumType() const;
    // The result kind of a logged profile value: `buffer` bit `bit` of a profile on a channel.
    virtual ComplexResultType loggedValueKind(const ChannelInfo& channel, const ProfileInfo& profile,
                                              int bit) const;

    // The default spectrum total of a total index for a channel of `unit`: index 0 (and below) the
    // flat vibration total or the sound total of code 2, then a vibration channel's profile filters
    // or the further sound totals; no filter beyond them. Values and factors are 0.
    static TotalInfo defaultTotal(int index, const ChannelInfo& channel, const UnitInfo& unit);

    ChannelInfo& channel() const;
    ChannelResults& channelResults() const;
    // Notes an id that has no reader in the skipped ids and in the parse log.
    void noteUnknownRecord(std::uint16_t id, std::int64_t position);
    // A record nested in a container record's payload (parsers/NestedRecord.hpp).
    static NestedRecord readNestedHeader(PayloadReader& r);
    // Notes an undefined main-results value at the current summary record. Only stored summary copies
    // are noted: the file's own results belong to no summary cycle.
    void noteUndefinedResult(const ProfileResults& profile, std::int32_t code);
    // The same by channel and profile index (profile -1: a value of the channel).
    void noteUndefinedValue(std::int32_t channel, std::int32_t profile, std::int32_t code);
    // Notes `value` under `key` in the attributes of the stored summary record being read (nothing
    // outside summary blocks); the first value of a key stays.
    void noteRecordAttribute(std::int32_t key, std::int32_t value);

    // ---- Shared record bodies and the hooks by which versions change them ----------------------
    // Whether record 2's word 7 is taken as the level-meter version.
    virtual bool readsLevelMeterVersion() const { return true; }
    // Record 4 begins alike in every version of the lineage: start date and time, device function,
    // input, range, setup flags, repetition cycle, the number of channels (when the version has it),
    // the number of profiles (whose profiles and results are made anew), start delay and integration
    // time. Reads them from the payload's start and leaves `r` behind the integration time.
    void readSetupHead(PayloadReader& r);
    // The word before the number of profiles in record 4: absent, the number of channels, or a word
    // the version does not use.
    enum class SetupChannelWord { None, Count, Ignored };
    virtual SetupChannelWord setupChannelWord() const { return SetupChannelWord::None; }
    // Record 4's input and range words: this lineage gives them to the first channel.
    virtual void applySetupInputAndRange(std::uint16_t input, std::uint16_t range);
    // Makes `count` profiles of the first channel anew, with their results and the rows of the
    // histogram table (one row per channel, at least one).
    virtual void makeSetupProfiles(std::uint16_t count);
    // The parser's setup flags from record 4's flags word.
    virtual std::uint16_t setupFlagsOf(std::uint16_t word) const { return word; }
    // The most profiles record 4 may announce; more is InvalidFileFormatException kind 0.
    virtual std::uint16_t maxProfiles() const { return 100; }
    // The filter code an instrument's filter word stands for, none for a word the version does not
    // know: record 4's spectrum filter (none gives no filter) and, where the version maps them, the
    // profile and trigger filters.
    virtual std::optional<std::int32_t> filterCodeOf(std::uint16_t word) const;
    // Record 5, nested record 6: the profile's buffer from its word (`current` when the word means
    // nothing), its filter and its peak filter code (none leaves the profile's filter as it is).
    virtual std::uint32_t profileBufferOf(std::uint16_t word, std::uint32_t current) const;
    virtual std::optional<std::int32_t> profileFilterCodeOf(std::uint16_t word) const;
    virtual std::optional<std::int32_t> peakFilterCodeOf(std::uint16_t word) const;
    // Record 7: which meter's reader its nested records 8 go to (by the channel's mode and the dose
    // test), and whether the profiles then share profile 1's measurement time and profile 2's overload
    // time and complete their derived values.
    enum class MainMeter { Slm, Vlm, Dose };
    virtual MainMeter mainResultsMeter() const;
    virtual bool completesMainResults() const { return true; }
    // Whether record 23 gives the profiles' statistics results (else only the levels' numbers).
    virtual bool keepsStatisticsResults() const { return true; }
    // Whether the spectra's descriptors are marked as simple results.
    virtual bool spectraAreSimpleResults() const { return true; }
    // Whether nested record 6 of the first profile carries the channel's calibration factor.
    virtual bool profileSetupsCarryCalibration() const { return true; }
    // A nested record 6 beyond the profiles record 4 made: this version refuses the file
    // (std::out_of_range, as any list index past its end); later ones skip it.
    virtual void onSurplusProfileSetup(int index);

private:
    std::unique_ptr<LoggerBodyReader> loggerReader_;
};
