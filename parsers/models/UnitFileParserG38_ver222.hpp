#pragma once
// The root of the second model-parser lineage: reads file-format version 222 of the G38 family. It
// derives from the parser base directly and is a base only (no factory family creates it); G45 and the
// multi-channel M26 families derive from it and replace single readers, or the hooks below, where their
// layout changed.
//
// Records (little-endian words; levels in hundredths of a dB, stored as read):
//   2 unit, 3 (empty), 4 measurement setup (creates the channels), 5 channel setups (nested 6),
//   7 profile setups (nested 8), 9/34 spectrum setups (nested 10/35), 11 FFT setups (nested 12),
//   13 summary results (nested 14), 15/16 octave spectra, 17 FFT spectrum, 18 histogram setups
//   (nested 19), 20 level histogram, 21 octave-band histograms (nested 22), 24 logger header,
//   25 statistics, 26 spectrum band setups (nested 27), 29 user filter, 30 vector, 31 vibration dose,
//   33 spectrum channel counts, 36-38/40/41 reverberation times, 42 RPM, 43 event recording (its samples
//   follow it), 44 seat channels, 45-48 further octave spectra, 49 meteo.
// Other ids are noted in the file's skippedRecordIds. After every record but 43 the stream stands at
// payload start + 2 x payload words; then, when that is where record 24 placed the logger block
// (bytes from the start of the record stream), the block is read and its sequences are made.
//
// Channels are created by record 4; a channel index in a record counts from 0 in channel order and
// one beyond the channels is InvalidFileFormatException kind 4. A payload shorter than a reader's
// minimum is kind 1 (length and minimum in words), an unreadable nested header the default-built
// exception (kind 0).

#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/results/ProfileResults.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/FilterType.hpp"
#include "parsers/LoggerBodyReader.hpp"
#include "parsers/NestedRecord.hpp"
#include "parsers/PayloadReader.hpp"
#include "parsers/UnitFileParser.hpp"

class ChannelInfo;
class ChannelResults;
class ProfileInfo;
struct VectorInfo;

class UnitFileParserG38_ver222 : public UnitFileParser {
public:
    static constexpr std::uint16_t loggerHeaderId = 24;
    static constexpr std::uint16_t eventRecordId = 43;
    // Bytes the two header-record writers append: record 1 (24) and record 2 (20).
    static constexpr std::size_t headerRecordsSize = 44;

    // Channel index -> overload periods as flat (start ms, end ms) pairs.
    using OverloadMap = std::map<std::uint32_t, RangeList>;

    explicit UnitFileParserG38_ver222(SingleFile& file, ParserEvents* events = nullptr);
    ~UnitFileParserG38_ver222() override;
    const wchar_t* parserName() const override { return L"UnitFileParserG38_ver222"; }

    // ---- Header-record writers ------------------------------------------------------------------
    void writeFileHeaderRecord(std::vector<std::uint8_t>& out) const override;
    // Record 2 of ten words: unit number, type, software version and date (the day alone before
    // 2000), sub-type, file-system and level-meter versions, then three zero words.
    void writeUnitRecord(std::vector<std::uint8_t>& out) const override;
    std::size_t getHeaderRecordsSize() const override;
    // Rewrites record 24 at its payload: `first` is the logger block's offset (word 0), the step
    // words are passed over, `dataSize` goes into words 3-4 and `recordCount` into words 5-6 and
    // 7-8. `flag` is not used.
    bool patchLoggerHeader(std::ostream& out, std::uint16_t first, std::int64_t dataSize,
                           std::int64_t recordCount, bool flag) const override;
    // Rewrites the start in record 4 at its payload: the coarse start (words 0-1) and, in result and
    // report files, the exact start (words 35-37), keeping the difference the file had between them.
    bool patchMeasureDateTime(std::iostream& out, const DateTime& time) const override;
    std::uint8_t meteoRecordId() const override { return 49; }

    // ---- Parse-loop hooks -------------------------------------------------------------------------
    void resetFileResults() override;
    bool isLoggerRecord(std::uint16_t id) const override { return id == loggerHeaderId; }
    void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) override;

    // ---- Record readers (the lineage's table; later versions replace single ones) ---------------
    virtual void readUnitInfo(std::istream& in, std::uint16_t words);
    virtual void skipRecord3(std::istream&, std::uint16_t) {}
    virtual void readMeasureInfo(std::istream& in, std::uint16_t words);
    virtual void readChannelSetups(std::istream& in, std::uint16_t words);
    // Nested record 6; `words` may be corrected by a version (the caller places the next nested
    // record by it); `in` holds the rest of the container from the nested payload on.
    virtual void readChannelSetup(std::istream& in, std::uint16_t& words, ChannelInfo& channel,
                                  std::uint16_t outerWords);
    virtual void readProfileSetups(std::istream& in, std::uint16_t words);
    virtual void readProfileSetup(std::istream& in, std::uint16_t words, int profileNo);
    virtual void readVectorInfo(std::istream& in, std::uint16_t words);
    // `secondForm`: record 34, whose count word is followed by a word of no use.
    virtual void readSpectrumSetups(std::istream& in, std::uint16_t words, bool secondForm);
    virtual void readSpectrumSetup(std::istream& in, std::uint16_t words);
    virtual void readFftSetups(std::istream& in, std::uint16_t words);
    virtual void readFftSetup(std::istream& in, std::uint16_t words);
    virtual void readVibDoseInfo(std::istream& in, std::uint16_t words);
    virtual void readSummaryResults(std::istream& in, std::uint16_t words);
    // Nested record 14 into `target`; return the record's seconds (words 0-1).
    virtual std::int32_t readSlmSummary(std::istream& in, std::uint16_t words, ProfileResults& target);
    virtual std::int32_t readVlmSummary(std::istream& in, std::uint16_t words, ProfileResults& target);
    virtual std::int32_t readDoseSummary(std::istream& in, std::uint16_t words, ProfileResults& target);
    virtual void readStatResults(std::istream& in, std::uint16_t words);
    // `kind`: 0 for record 15, 1 for 16 (12 and 13 give simple type 1); each kind counts its records
    // to find its channel.
    virtual void readOctaveResults(std::istream& in, std::uint16_t words, int kind);
    virtual void readFftResults(std::istream& in, std::uint16_t words);
    virtual void readSpectrumBandSetups(std::istream& in, std::uint16_t words);
    virtual void readSpectrumBandSetup(std::istream& in, std::uint16_t words);
    virtual void readHistogramSetups(std::istream& in, std::uint16_t words, bool flag);
    virtual void readHistogramSetup(std::istream& in, std::uint16_t words, const ChannelInfo& channel);
    virtual void readHistogramResults(std::istream& in, std::uint16_t words);
    virtual void readOctaveHistograms(std::istream& in, std::uint16_t words);
    virtual void readChannelOctaveHistograms(std::istream& in, std::uint16_t words, ChannelResults& channel);
    virtual void readLoggerHeader(std::istream& in, std::uint16_t words);
    virtual void readSpectrumChannelCounts(std::istream& in, std::uint16_t words);
    virtual void readRpmResults(std::istream& in, std::uint16_t words);
    virtual void readSeatChannels(std::istream& in, std::uint16_t words);
    // Records 45 to 48: `is1_3` for 47 and 48, `kind3` for 46 and 48.
    virtual void readExtraOctaveResults(std::istream& in, std::uint16_t words, bool is1_3, bool kind3);
    // Record 43: leaves the stream behind the event's samples.
    virtual void readEventRecord(std::istream& in, std::uint16_t words);

    // ---- Logger (record 24 and the block it announces) -------------------------------------------
    std::uint32_t getLoggerRecordSize() const override;
    // Starts, or extends by this record, the overload period of every channel one of whose profile
    // values has its overload bit (bit 0) set.
    virtual void collectLoggerRecordFlags(const std::uint8_t* record, std::uint32_t size, std::int64_t start,
                                          std::int64_t end, OverloadMap& overloads) const;
    // Notes the profile-value words of a record that hold 0xD000 in undefinedLoggerWords.
    virtual void markUndefinedValues(const std::uint8_t* record, std::uint32_t size, std::int64_t recNo);
    // Builds the logger sequences over the file's logger storage and time axis.
    virtual void createLoggerSequences();
    // When the stream stands where record 24 placed the logger block, reads it, makes its sequences
    // and leaves the stream behind it; true when it did.
    bool readLoggerBlockHere(std::istream& in);

    // ---- State -----------------------------------------------------------------------------------
    std::uint16_t measureModeWord = 0;          // record 4, word 3
    std::map<int, int> octaveRecordCounts;      // records of each octave-spectrum kind read
    std::int32_t fftRecordCount = 0;            // records 17 read
    std::int32_t octaveRecordCountKind2 = 0;    // records 45 and 47 read
    std::int32_t octaveRecordCountKind3 = 0;    // records 46 and 48 read
    std::uint8_t octaveValuesInHundredths = 0;  // logged octave values as stored (else x 10)
    std::int64_t loggerBlockLength = 0;         // record 24, words 3-4
    std::int64_t loggerBlockLength2 = 0;        // record 24, words 5-6: the block's record count
    std::int64_t loggerBlockLength3 = 0;        // record 24, words 7-8
    std::int64_t loggerBlockOffset = 0;         // record 24, word 0; 0 = no logger block
    // Per channel (index): lowest band, number of bands, number of totals of the logged spectra
    // (record 33), and lowest line, number of lines, number of totals of the FFT setup (record 12).
    std::array<std::vector<std::int32_t>, 3> spectrumCounts;
    std::array<std::vector<std::int32_t>, 3> fftCounts;
    // Filters of second profiles without a profile of their own, by channel number (M26 only).
    std::map<std::int32_t, FilterType> secondProfileFilters;
    // Byte offset in the logger record -> runs of logger record numbers whose word there is 0xD000.
    LoggerMissingLists undefinedLoggerWords;
    // Overload periods the logger block gave, by channel index.
    OverloadMap loggerOverloads;

protected:
    // Repositions behind a record dispatched by a version's own table and runs the logger-block
    // check, as the lineage's dispatcher does for its own records.
    void finishRecord(std::istream& in, std::int64_t payloadStart, std::uint16_t words,
                      bool loggerCheck = true);
    // Reads the nested record at the reader's position: one of id `id` goes to `read` as a stream over
    // its payload (to the container's end) and its payload words, which `read` may correct; any other id
    // is noted as skipped. Leaves the reader behind the nested record.
    void readNested(PayloadReader& r, std::uint16_t id,
                    const std::function<void(std::istream&, std::uint16_t&)>& read);
    // The channel of a record's channel index, with its results; kind 4 when there is none.
    ChannelInfo& channelAt(std::int64_t index) const;
    ChannelResults& channelResultsAt(std::int64_t index) const;
    bool isModel(const wchar_t* name) const;
    // The instrument's function word as a device-function code (taken as it comes, signed).
    virtual std::int32_t mapDeviceFunction(std::uint16_t word) const {
        return static_cast<std::int16_t>(word);
    }

    // ---- Hooks by which versions change the shared bodies ------------------------------------------
    // Record 4: the fewest words, and what a version reads after the lineage's words (the reader
    // spans the whole payload).
    virtual std::uint16_t measureInfoMinWords() const { return 38; }
    virtual void readMeasureInfoTail(PayloadReader&) {}
    // Record 5: what follows the channels' nested records (the reader stands behind them).
    virtual void readChannelSetupsTail(PayloadReader&) {}
    // Nested record 6: what a version reads after the lineage's six words (the reader spans the
    // nested payload, `words` long).
    virtual void readChannelSetupTail(PayloadReader&, std::uint16_t, ChannelInfo&) {}
    // Record 13: what follows the nested records, read after the measurement times were shared out.
    virtual void readSummaryResultsTail(PayloadReader&) {}

    // The logger record's layout: the vectors (and their result kinds), the RPM words, the dominant
    // frequencies and the force channels it holds.
    struct LoggedVector {
        const VectorInfo* info;
        ComplexResultType kind;
    };
    virtual std::vector<LoggedVector> loggedVectors() const;
    virtual bool logsRpm() const;
    virtual bool logsDominantFrequencies() const;
    struct LoggedForce {
        std::uint32_t mask;
        std::array<std::int32_t, 4> kinds;  // result kinds of mask bits 1, 2, 4, 8
    };
    virtual std::vector<LoggedForce> loggedForces() const { return {}; }
    // The result kind of a logged profile value: `buffer` bit `bit` of a profile on a channel.
    ComplexResultType loggerResultTypeOfBit(const ProfileInfo& profile, const ChannelInfo& channel,
                                            int bit) const;
    // The result kind of a logged spectrum of kind bit `kind` (1, 2, 4, 8) with `analysis` as its
    // complex type.
    static ComplexResultType spectrumResultTypeOfBit(const ChannelInfo& channel, int kind,
                                                     std::int32_t analysis);

    // The logger-body reader (made at the first logger block).
    virtual std::unique_ptr<LoggerBodyReader> makeLoggerBodyReader();

    // The spectrum channel (or FFT channel) at which `count` of them have been met, with its results.
    std::pair<ChannelInfo*, ChannelResults*> spectrumChannel(int count, bool fft) const;
    // Shared tail of records 15, 16 and 45 to 48 once the result kind is known.
    void readOctaveSpectrum(std::istream& in, std::uint16_t words, int count, ComplexResultType kind,
                            bool oneThird, bool defaultTotals);

private:
    std::unique_ptr<LoggerBodyReader> loggerReader_;
};
