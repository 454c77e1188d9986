#pragma once
// The base of every instrument file parser, and the parse routine that reads a file with it.
//
// Use: build a plain UnitFileParser bound to the SingleFile to fill (and the owner's ParserEvents, or
// null), attach a parse log with setLogger if wanted, and call parse() with a stream positioned at
// the start of the record stream (behind the extra-data block of a stored file):
//
//     SingleFile file;
//     UnitFileParser parser(file, &events);
//     parser.setLogger(&log, 1);
//     UnitFileParser::ParserState state;
//     parser.parse(stream, path, flags, &state);
//
// parse() reads the file-header and unit records, asks ParserFactory for the parser of the file's
// model (first for the model's first version, to read the unit record, then for the file's
// file-system version), hands that working parser the reading state, lets it dispatch every further
// record, copies the state back and runs the post-processing passes on this parser. Failures are
// exceptions of the ParserException family (core/base/ParserException.hpp). A read failure inside a
// record, or a file cut short, is no failure: what was read stays, the file is marked partly read
// (SingleFile::partlyRead) and the parse log says so.
//
// Model parsers derive from this class (one class per model and first file-system version they
// read, registered with ParserFactory) and override dispatchRecord and whatever readers changed.
// A dispatcher must leave the stream at the next record header (payload start + 2 x payload words,
// or further behind the logger data), add the ids it does not read to the file's skippedRecordIds,
// and set `finished` when no more records are to be read. readPayload() reads a payload whole or
// throws std::ios_base::failure, which the parse routine turns into a partly read file.
//
// The reading state (ReaderState, also named ParserData) travels whole between the owner's parser
// and the working parser; ParserState is the owner's snapshot of it, from which a skipped logger
// body is read later. A parser and its file belong to one thread for the whole parse.
//
// Parse flags (`parseFlags`): see the constants below; 0x40, 0x100 and 0x400 are only handed to the
// record readers.

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/types/FilterType.hpp"
#include "core/types/HistogramInfo.hpp"
#include "core/types/IntTimeInfo.hpp"
#include "core/types/OctaveFreqInfo.hpp"

class DateTime;
class DeviceInfo;
class MeasureInfo;
class MeteoInfo;
class MeteoResults;
class MeteoSeqInfo;
class ParserEvents;
class RT60Info;
class RT60Results;
class RecordLog;
class Results;
class SettingsInfo;
class SingleFile;
struct UnitInfo;
template <class R, class I>
class SeqRawDataConvertFunc;

class UnitFileParser {
public:
    // Parse flags.
    static constexpr std::uint32_t stopAfterUnitRecord = 0x1;      // setup editor, project import ...
    static constexpr std::uint32_t stopAfterLoggerRecord = 0x2;    // stop behind the logger record
    static constexpr std::uint32_t stopWhenFinished = 0x4;         // logger body skipped, no tracking
    static constexpr std::uint32_t stopWhenSkipped = 0x8;          // as 0x4 when skipLoggerData() says so
    static constexpr std::uint32_t requireFinished = 0x10;         // else InvalidFileFormat kind 6
    static constexpr std::uint32_t stopBeforeLoggerRecord = 0x20;  // required, else kind 7
    static constexpr std::uint32_t alignStartTimeFlag = 0x80;      // alignStartTime() after the loop
    static constexpr std::uint32_t refuseSetupFiles = 0x200;       // UnsupportedSetupFileException
    static constexpr std::uint32_t readM26Setup = 0x4000;          // with 0x1: M26 setup files read on

    // Insertion-ordered set of 32-bit values without repeats.
    class RecordIndex {
    public:
        bool insert(std::int32_t v) {
            if (!set_.insert(v).second)
                return false;
            order_.push_back(v);
            return true;
        }
        bool contains(std::int32_t v) const { return set_.count(v) != 0; }
        const std::vector<std::int32_t>& values() const { return order_; }
        std::size_t size() const { return order_.size(); }
        void clear() {
            set_.clear();
            order_.clear();
        }
        bool operator==(const RecordIndex& o) const { return order_ == o.order_; }

    private:
        std::set<std::int32_t> set_;
        std::vector<std::int32_t> order_;
    };

    // Histogram descriptions by channel, then profile.
    using HistogramTable = std::vector<std::vector<HistogramInfo>>;

    // The reading state shared by all parser versions; copied whole between parsers.
    struct ReaderState {
        ParserEvents* events = nullptr;  // owner callbacks; null = none
        RecordLog* logger = nullptr;     // parse log; null = none
        int logLevel = 0;                // 1 and above: per-marker lines; above 1: every data record
        std::wstring fileName;           // full path of the file
        std::int64_t streamStart = 0;    // where the record stream began
        std::int64_t loggerBodyStart = 0;
        std::int64_t loggerBodyLength = 0;
        std::int64_t loggerRecordPos = 0;  // position and payload words of the logger-data record
        std::uint16_t loggerRecordWords = 0;
        std::uint32_t recordSize = 0;  // bytes of one logger data record
        std::uint32_t parseFlags = 0;
        std::uint32_t meteoMask = 0;
        std::uint32_t meteoRecordBytes = 0;
        std::uint32_t meteoMissingMask = 0;
        std::ostream* copyStream = nullptr;  // every logger record read is copied here
        std::uint32_t copyFlags = 0;         // bit 0: leave the events in copyFilter out of the copy
        std::set<std::int32_t> copyFilter;
        int octBandBase = 10;  // octave band base, 10 or 2
        // Third total filters by channel number that a reader found for the file's spectra; handed
        // to the results after the record loop.
        std::map<std::int32_t, FilterType> totalFilterAdjustments;
        bool eventsPending = false;
        // A logger block whose sequence exists is appended to that sequence's axis, not made anew.
        bool appendToExisting = false;
        bool srAppend = false;           // the summary-results reader of a continued body runs
        std::int64_t partStartTime = 0;  // ms; start of the current part of a merged logger body
        std::optional<std::uint32_t> framedHeaderBytes;  // 2 or 4
    };
    using ParserData = ReaderState;

    // The owner's snapshot of a parser's reading state.
    struct ParserState {
        virtual ~ParserState() = default;
        std::int64_t reachedPos = 0;
        ReaderState state;
        HistogramTable histogramTable;
        RecordIndex recordIndex;
        std::shared_ptr<void> extra;  // travels with whole copies only
    };

    // Binds the parser to `file` and its settings; `events` may be null.
    UnitFileParser(SingleFile& file, ParserEvents* events);
    UnitFileParser(const UnitFileParser&) = delete;
    UnitFileParser& operator=(const UnitFileParser&) = delete;
    virtual ~UnitFileParser();

    // The class's name (each model parser answers its own).
    virtual const wchar_t* parserName() const { return L"UnitFileParser"; }

    // Reads the instrument file from `in` (see the top of this file). `exported` may be null.
    void parse(std::istream& in, const std::wstring& path, std::uint32_t flags, ParserState* exported);

    // Attaches the parse log and its level.
    void setLogger(RecordLog* logger, int level);

    virtual void setCopyStream(std::ostream* out, std::uint32_t flags);
    virtual void setCopyFilter(const std::set<std::int32_t>& events);
    // Fills `s` from this parser (its `extra` is left alone); importState is the inverse.
    virtual void exportState(ParserState& s) const;
    virtual void importState(const ParserState& s);
    // Empties the file's skipped ids and gives it default settings and an empty Results bound to them.
    virtual void resetFileResults();
    virtual bool isLoggerRecord(std::uint16_t id) const;
    // Reads one record whose payload starts at the stream's position (contract at the top).
    virtual void dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords);
    // Decodes a file-header payload into the file's headerInfo.
    virtual void readFileHeader(std::istream& in, std::uint16_t payloadWords);
    virtual std::uint32_t getLoggerRecordSize() const;
    virtual IntTimeInfo getIntegrationTime() const;
    virtual IntTimeInfo getIntegrationTime2() const;
    // Whether this version skips the logger body (flag 0x8).
    virtual bool skipLoggerData();
    virtual bool readsCommentFiles() const;
    // Takes the start time of a companion file (flag 0x80); the base finds none.
    virtual bool alignStartTime();
    // The converter of the logger body's meteo records (record offset 0).
    virtual std::shared_ptr<SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo>> createMeteoConvFunc();

    // ---- Header-record writers (the setup editor heads its binary setup files with them) --------
    // Each lineage writes records 1 and 2 in its own layout; the base writes nothing.
    // Appends record 1 from the file's headerInfo.
    virtual void writeFileHeaderRecord(std::vector<std::uint8_t>& out) const;
    // Appends record 2 from the file's unit record.
    virtual void writeUnitRecord(std::vector<std::uint8_t>& out) const;
    // Bytes the two writers append together.
    virtual std::size_t getHeaderRecordsSize() const;
    // Rewrites the sizes of an existing logger record whose first payload word `out` stands at;
    // `first` is the record's payload words in the main lineage and the logger block's offset in the
    // second. False when the stream failed; the base rewrites nothing.
    virtual bool patchLoggerHeader(std::ostream& out, std::uint16_t first, std::int64_t dataSize,
                                   std::int64_t recordCount, bool flag) const;
    // Rewrites the start of the measurement in record 4, whose payload `out` (opened for reading and
    // writing) stands at. False when the stream failed; the base rewrites nothing.
    virtual bool patchMeasureDateTime(std::iostream& out, const DateTime& time) const;

    // ---- Meteo record (bodies in UnitFileParser_Meteo.cpp) --------------------------------------
    // The weather station's summary. In a summary-results block only the masks are kept
    // (srMeteoMask, srMeteoVectorCount); otherwise it fills the file's one MeteoResults.
    virtual void readMeteoRecord(std::istream& in, std::uint16_t words);
    // Decodes a meteo payload; with `check` a payload shorter than its fixed part or its counts is
    // InvalidFileFormatException kind 1, without it the words present are read.
    static void readMeteoValues(std::istream& in, std::uint16_t words, MeteoResults& out, MeteoInfo& info,
                                bool check);
    // Writes `results` as a meteo record of id meteoRecordId() in the layout readMeteoValues reads;
    // values whose bit is clear are written as the no-value word. False when it cannot be written.
    virtual bool writeMeteoRecord(std::vector<std::uint8_t>& out, const MeteoInfo& info,
                                  const MeteoResults& results) const;
    // The id each lineage and version gives the meteo record.
    virtual std::uint8_t meteoRecordId() const { return 42; }
    std::uint32_t srMeteoMask = 0;
    int srMeteoVectorCount = 0;

    // ---- User filter record (body in UnitFileParser_UserFilter.cpp) ------------------------------
    // One user filter of the instrument: a kind word (3, 4, 5 for user filters 1 to 3; below 3
    // nothing is read), a 6-byte name and 45 coefficient words (0x8000 = undefined), appended to the
    // device's user filters. Shorter than 49 words is InvalidFileFormatException kind 1.
    virtual void readUserFilterRecord(std::istream& in, std::uint16_t words);

    // ---- Reverberation-time records (bodies in UnitFileParser_RT60.cpp) ------------------------
    // Units whose RT60 records begin with a channel word name the channel by it; all others fill the
    // first channel. A payload shorter than the record's fixed words is InvalidFileFormatException
    // kind 1; band counts that the payload cannot hold, and a channel the file does not have, are
    // kind 4. A record that fails leaves the results as they were.
    // The RT60 settings record: ten words into the measurement settings' rt60Info.
    virtual void readRt60SetupRecord(std::istream& in, std::uint16_t words);
    // Reverberation times per band into the channel's RT60 result of kind 63 (one per channel,
    // refilled by a later record). In a summary-results block only rt60BandLayout is set; then, and
    // after a failure, the answer is null.
    virtual RT60Results* readRt60Results(std::istream& in, std::uint16_t words);
    // Averaged reverberation times: `type` 0 into the channel's result of kind 64, 1 and 2 into the
    // file's unit-level results of kinds 65 and 66; null for any other type (nothing read) and in a
    // summary-results block (where only avgRt60BandLayout is set).
    virtual RT60Results* readAvgRt60Results(std::istream& in, std::uint16_t words, int type);
    // The instrument's decay-analysis table, written to the parse log only; nothing is read without
    // a log.
    virtual void readRt60DebugInfo(std::istream& in, std::uint16_t words);

    // The value readers that the summary-results RT60 converters call through their parser class, so
    // that a version whose layout changed can hide them; these decode with readRT60Bands and
    // readAvgRT60Bands (`extra` is the averaged record's type).
    static bool readRt60Values(std::istream& in, std::uint16_t words, const UnitInfo& unit,
                               const RT60Info& settings, RT60Results& out, bool check);
    static bool readAvgRt60Values(std::istream& in, std::uint16_t words, int extra, const UnitInfo& unit,
                                  const RT60Info& settings, RT60Results& out, bool check);

    // The band layout of an RT60 record and the results mask of its first band; the summary-results
    // RT60 sequences take theirs from the last copy read.
    struct Rt60BandLayout {
        OctaveFreqInfo octFreqInfo;
        std::int32_t resultsMask = 0;
    };
    std::optional<Rt60BandLayout> rt60BandLayout;     // from RT60 results records
    std::optional<Rt60BandLayout> avgRt60BandLayout;  // from averaged RT60 results records

    // Post-processing passes, run on the owner's parser in this order after the record loop.
    virtual void applyChannelTotals();
    virtual void applyUserFilters();
    virtual void calculateSeatResults();
    virtual void calculateCrossSpectrumResults();
    // Run after them when `calculateLeqLF` is on.
    virtual void createLeqLFSequences();

    // Reads one record header, logging as the parse log wants it. True for a header, the end marker
    // and the end of the stream; false when the stream failed inside a header.
    bool readRecordHeader(std::istream& in, std::uint16_t& id, std::uint16_t* rawLength,
                          std::uint16_t* payloadWords);

    // Parse-log lines; without a log they do nothing and succeed. A negative position writes the
    // text alone.
    bool logText(const std::wstring& text, std::int64_t position) const;
    bool logMessage(unsigned textId, std::int64_t position) const;
    // "0x" and hexadecimal digits, or decimal.
    static std::wstring formatByte(std::uint8_t value, bool hex);

    // Reads a payload whole, or throws InvalidFileFormatException kind 1 when it is shorter than
    // `minWords` (length and minimum in words).
    static std::vector<std::uint8_t> readPayloadAtLeast(std::istream& in, std::uint16_t words,
                                                        std::uint16_t minWords);
    // Reads a payload of `words` words whole into `out`; throws std::ios_base::failure otherwise.
    static void readPayload(std::istream& in, std::uint16_t words, std::vector<std::uint8_t>& out);
    // Moves past a payload of `words` words; throws std::ios_base::failure when the stream cannot.
    static void skipPayload(std::istream& in, std::uint16_t words);
    // Asks the owner whether to go on; throws ParserException code 5 on a no.
    void checkStage(int step) const;

    // Adds the measurement-tracking records of the tracking files beside `path` that belong to the
    // file (its unit, measured span and name) to its results, numbered in order; a file that no
    // record belongs to keeps what it holds. Always true.
    static bool loadMeasureTracking(const std::wstring& path, SingleFile& file);

    // Options the owner sets before parse().
    bool calculateLeqLF = false;
    bool skipShortSR = false;  // summary-results periods shorter than the integration time are dropped

    // The reading state, public so that the owner and the readers of every version share it.
    ReaderState state;
    SingleFile* file;
    Results* results;
    SettingsInfo* settings;
    DeviceInfo* deviceInfo;
    MeasureInfo* measureInfo;
    std::int64_t reachedPos = 0;    // where the logger reader stopped
    bool finished = false;          // no further records to read
    bool inSRBlock = false;         // dispatching a summary-results block's copy
    std::int64_t srPayloadPos = 0;  // file position of that copy
    HistogramTable histogramTable;
    bool loggerSeen = false;
    bool quietEndOfFile = false;  // the header reader keeps the end of the stream out of the log
    std::int64_t eventPosition = 0;
    RecordIndex recordIndex;

protected:
    // The user filter body: at least `minWords` words, then `coefCount` coefficients (the rest of
    // the payload when negative). With `keepKnown` a filter whose type the device already holds is
    // kept as it is and the record read no further.
    void readUserFilterBody(std::istream& in, std::uint16_t words, std::uint16_t minWords, int coefCount,
                            bool keepKnown);

private:
    void recordLoop(std::istream& in, UnitFileParser& working, bool& loggerStop);
    void alignStartToSync();
    // The file stops at `at`: flagged as read in part, and said so in the parse log.
    void notePartlyRead(std::int64_t at, const std::wstring& reason);
};

// Moves a start time forward to the next point of a start-sync grid when it lies at most 2 s
// before it. `syncMs` is the grid, `intTimeMs` the integration period (0 for none), `msOfDay` the
// start's time of day. Answers the new time of day, or none when the start stays.
std::optional<std::int64_t> startSyncTimeOfDay(std::int64_t syncMs, std::int64_t intTimeMs,
                                               std::int64_t msOfDay);

// Decoders of the band list of an RT60 results record and of an averaged RT60 results record into
// `out` (its rt60 entries and band layout). `words` is the payload length, the stream stands at its
// first word; `type` is the averaged record's kind (0, 1 or 2: only kind 0 carries a channel word).
// The totals' filters come from the channel (or, for averaged results, the first channel of the
// settings) that out's descriptor names. With `check` a short payload throws (see
// readRt60Results); without it, used on stored copies, the answer is false and `out` is unchanged.
bool readRT60Bands(std::istream& in, std::uint16_t words, const UnitInfo& unit, const RT60Info& settings,
                   RT60Results& out, bool check);
bool readAvgRT60Bands(std::istream& in, std::uint16_t words, int type, const UnitInfo& unit,
                      const RT60Info& settings, RT60Results& out, bool check);
