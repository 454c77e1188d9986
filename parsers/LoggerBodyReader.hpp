#pragma once
// Reads the logger body of an instrument file: the run of fixed-size data records (one per logger
// step) and the control records between them (marker words, breaks, pauses, event frames, the 0xC0 to
// 0xC7 markers and blocks, variable-length records), into the periods of the logger time axis and the
// collections the sequences are built from afterwards.
//
// Use: a model parser keeps one LoggerBodyReader (or a subclass with its record decoder) for its whole
// parse, and at its logger-data record calls
//
//     reader.readLoggerData(in, &bodyLength, &recordLimit, timeAxis, meteoAxis, srAxis, append);
//
// with `in` at the body's first word. The reader works on the parser's public state (reading state,
// file, settings, measurement record, parse log, owner callbacks). What the body gave stays in the
// reader's public members until the next call; the summary-results cycle state and the missing-value
// lists carry over to a later body of the same parser.
//
// Time line: signed milliseconds on which the first record of the measurement starts at 1; a range is
// (first ms, last ms); range lists are flat lists of such pairs.
//
// Ends of the body: its length consumed, the end of the stream at a record's first word, the end word
// 0xFFFF, or a record cut short or failing its framing: the records before it are kept, the file is
// marked as read in part (SingleFile::markPartlyRead) and the parse log says where. A record or block
// that claims more bytes than the body has left is cut short; nothing is read past the body's end.
// Owner callbacks (ParserEvents) that answer no end the read with ParserException code 5 within one
// progress step (about 1/200 of the body).

#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqRawDataConvertFunc.hpp"
#include "core/types/EventData.hpp"
#include "core/types/EventsManager.hpp"
#include "core/types/FileNameMarker.hpp"
#include "core/types/MergedResult.hpp"
#include "core/types/MeteoResults.hpp"
#include "core/types/MeteoSeqInfo.hpp"
#include "core/types/SystemCheckParams.hpp"
#include "parsers/BlockRef.hpp"
#include "parsers/LoggerMarkers.hpp"
#include "parsers/MissingRecordList.hpp"
#include "parsers/SRCycle.hpp"

class UnitFileParser;

// Flat list of (first ms, last ms) pairs.
using RangeList = std::vector<std::int64_t>;

// Per-record marker ranges that record decoders and summary-results cycles report.
struct LoggerMarkerSets {
    RangeList highVibration;
    RangeList noMotion;
    std::map<std::uint32_t, RangeList> overloads;    // key: channel
    std::map<std::uint32_t, RangeList> underranges;  // key: channel << 16 | profile
    RangeList forceUnderrange;
};

// What a user-marker block holds.
struct UserMarkerRecord {
    std::int32_t number = 0;
    std::int32_t kind = 0;
    std::string name;
    std::optional<DateTime> start;
    std::optional<DateTime> end;
};

// Name of a marker channel of the setup, by marker number - 1.
struct MarkerDefinition {
    std::wstring name;
    bool pulse = false;  // the channel marks single records, not a level
};

class LoggerBodyReader {
public:
    explicit LoggerBodyReader(UnitFileParser& parser);
    LoggerBodyReader(const LoggerBodyReader&) = delete;
    LoggerBodyReader& operator=(const LoggerBodyReader&) = delete;
    virtual ~LoggerBodyReader();

    // Reads one body (see the top of this file). `bodyLength`: bytes of the body when known, else
    // negative; on return the bytes consumed. `recordLimit`: data records of the body when known, else
    // negative; on return the record count of `timeAxis`. `meteoAxis` and `srAxis` may be null.
    void readLoggerData(std::istream& in, std::int64_t* bodyLength, std::int64_t* recordLimit,
                        SeqCommon* timeAxis, SeqCommon* meteoAxis, SeqCommon* srAxis, bool append);
    // The events of the file: those of the parser's Results.
    EventsManager& events() const;

    // ---- Shared block readers (stream at the payload; `words` = payload words) ----------------
    virtual void readSystemCheckBlock(std::istream& in, std::uint16_t words, SystemCheckParams& out,
                                      std::int64_t& payloadPos);
    virtual bool readUserMarkerBlock(std::istream& in, std::uint16_t words, UserMarkerRecord& out);
    virtual bool readMeteoBlockMasks(std::istream& in, std::uint16_t words, std::uint32_t& present,
                                     std::uint32_t& undefined, std::uint16_t& firstWord);
    virtual bool readRainHailBlock(std::istream& in, std::uint16_t words, std::optional<DateTimeSpan>& rain,
                                   std::optional<DateTimeSpan>& hail);
    virtual bool skipBlock(std::istream& in, std::uint16_t words);
    virtual bool readKurtosisBlock(std::istream& in, std::uint16_t words, std::int64_t recordTime,
                                   std::vector<BlockRef>& list);
    // One variable-length (framed) data record of `recordLength` (as its header gives it) into `buf`
    // (one data record long); decodes it and advances `recNo`. False: framed records not in use, or
    // the stream ended.
    virtual bool readFramedRecord(std::istream& in, std::uint16_t recordLength, std::int64_t logPos,
                                  std::vector<std::uint8_t>& buf, std::int64_t& recNo, std::int64_t start,
                                  std::int64_t end, LoggerMarkerSets& sets);

    // ---- Per-model hooks ------------------------------------------------------------------------
    // Whether the body runs to the end of the file, so that a stated length that disagrees with the
    // file is a question for the owner; a body with records behind it keeps its stated length (never
    // past the end of the file).
    virtual bool bodyRunsToFileEnd() const { return true; }
    // Bytes of one data record, first word included (the parser's by default).
    virtual std::uint32_t loggerRecordSize() const;
    // Turns one data record into values; `start` and `end` are its first and last ms.
    virtual void decodeLoggerRecord(const std::uint8_t* record, std::uint32_t size, std::int64_t recNo,
                                    std::int64_t start, std::int64_t end, LoggerMarkerSets& sets);
    virtual void finishNewLoggerAxis(std::istream& in);
    virtual void finishLoggerAxis();
    virtual void readSRResults();
    // A summary-results cycle was committed.
    virtual void collectSRMarkerRanges(std::int64_t srRecNo, std::int64_t start, std::int64_t last,
                                       LoggerMarkerSets& sets);
    virtual std::int32_t srRecordKey(std::uint16_t id) const { return id; }
    virtual std::int64_t srRecordFilePos(std::uint16_t id, std::int64_t pos) const {
        (void)id;
        return pos;
    }
    virtual bool srRecordLengthOpen(std::uint16_t id) const {
        (void)id;
        return false;
    }
    virtual bool keepSRRecordRef(std::uint16_t id) const {
        (void)id;
        return true;
    }
    // Merged-logger block (id 0): appends the part it names to `periods` as a one-record period on
    // `axis` (the logger axis, or the summary-results axis while the logger axis is empty).
    virtual void readMergedLoggerMarker(std::istream& in, std::uint16_t words,
                                        std::vector<std::pair<SeqPeriod, MergedResult>>& periods,
                                        const SeqCommon& axis);

    // ---- Sequences built from a body's collections after its last record ----------------------
    // (LoggerBodyReader_Sequences.cpp.) File-backed: their records stay in the instrument file and
    // are read through a data access opened on the parser's file name.
    using MeteoConvFuncPtr = std::shared_ptr<SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo>>;
    // The meteo sequence of the meteo markers, over the file's shared meteo axis; none when one exists.
    virtual void createLoggerMeteoSequence();
    // Files one meteo batch: joins the first meteo sequence that shares a value bit with `mask`, or
    // makes one; each entry becomes a record of `recordBytes` at its file position.
    virtual void addMeteoRecords(const std::vector<BlockRef>& list, std::uint32_t mask,
                                 std::uint32_t recordBytes, const MeteoConvFuncPtr& conv);
    // The system-check sequence, its records in time order; an existing one gets the new axis.
    virtual void createSystemCheckSequence(const RangeList& passRanges, const RangeList& failRanges,
                                           const std::vector<SystemCheckParams>& passParams,
                                           const std::vector<SystemCheckParams>& failParams);
    // The GPS sequence over `axis`; an existing one gets `axis` (the earlier part's axis extended).
    virtual void createGPSSequence(const SeqCommon& axis, std::uint32_t mask, std::uint16_t recordBytes);
    virtual void addKurtosisRecords(const std::vector<BlockRef>& list);

    // ---- Marker sequences (LoggerMarkerSequences.cpp) ------------------------------------------
    // Files each marker of `list` into the file's marker sequences over `axis`: added to the first
    // sequence of its number, else a new one; then the results' mask is rebuilt. `gaps`: the body's
    // breaks and pauses, for models that place their markers by them.
    virtual void addLoggerMarkers(const MarkersManager& list, const SeqCommon& axis, const RangeList& gaps);
    // The rain marker from the records with rain of the first meteo sequence that has rain values.
    virtual void createRainMarkerFromMeteo();
    // The rain marker from rain batches; an existing marker of the rain kind is extended.
    virtual void addRainMarker(const std::vector<BlockRef>& list);
    // Ends the occurrences of alarm marker `markerNo` by the values reported with them: a value that
    // names a committed summary-results cycle ends the occurrence with that cycle, another value counts
    // integration periods.
    virtual void closeAlarmMarkers(std::int32_t markerNo,
                                   const std::vector<std::pair<std::int64_t, std::uint32_t>>& values,
                                   const SeqCommon& axis);

    // ---- Setup the model gives before the body --------------------------------------------------
    std::vector<MarkerDefinition> markerDefinitions;
    std::vector<MarkerDefinition> alarmDefinitions;  // by alarm number - 1

    // ---- State that carries over between bodies of one parser ---------------------------------
    LoggerMissingLists loggerMissing;
    SRMissingLists srMissing;
    std::vector<SRCycle> srCycles;
    std::optional<SRCycle> srCurrent;
    std::int64_t srRecNo = 0;
    std::int32_t srFirstRecordId = -1;
    DateTimeSpan pauseAccum;
    std::optional<std::int64_t> srCycleOffset;
    bool srRenumberPending = false;
    // Set by the model's record readers while a summary-results record is dispatched.
    std::optional<DateTimeSpan> srCycleLength;
    std::optional<std::int64_t> srRecordStart;
    std::set<std::int32_t> srRecordKeys;
    std::map<std::int32_t, std::int32_t> srRecordAttributes;
    // What the meter copies of the cycle being read report, by (channel index, profile index), noted by
    // the version readers: the results may hold the file's totals at that moment, so the cycle's commit
    // judges overloads and under-ranges by these when there are any (by the results otherwise) and
    // forgets them.
    struct SRCycleMeter {
        DateTimeSpan slmOverload, vlmOverload, doseOverload;
        bool slmUnder = false, vlmUnder = false, doseUnder = false;
        std::optional<bool> forceUnderrange;
    };
    std::map<std::pair<std::uint32_t, std::uint32_t>, SRCycleMeter> srCycleMeters;

    // File-name and wave-name markers of the file; later bodies of the file add to them. The events go
    // to the file's Results (events()); an event still open at the end of a body is handed over and
    // taken back by the next body with `append`.
    FileNameMarkersManager fileNameMarkers;
    FileNameMarkersManager waveNameMarkers;

    // ---- What the last body gave ----------------------------------------------------------------
    LoggerMarkers markers;
    RangeList breakRanges;
    RangeList pauseRanges;
    RangeList eventRanges;  // broken event data
    EventData eventData;    // the event being collected
    std::vector<BlockRef> meteoRefs, rainRefs, rainRefs2, hailRefs, hailRefs2, kurtosisRefs;
    RangeList sysCheckPassRanges, sysCheckFailRanges;
    std::vector<SystemCheckParams> sysCheckPassParams, sysCheckFailParams;
    std::vector<UserMarkerRecord> userMarkers;
    std::map<std::pair<std::int64_t, std::int64_t>, std::wstring> comments;  // by (first ms, last ms)
    std::map<std::int32_t, std::vector<std::pair<std::int64_t, std::uint32_t>>> alarmValues;
    LoggerMarkerSets loggerMarkerSets;
    LoggerMarkerSets srMarkerSets;
    std::set<std::uint16_t> unknownBlocks;
    std::vector<std::pair<SeqPeriod, MergedResult>> mergedPeriods;
    // GPS fixes of the body as one-record periods at their payloads (an earlier part's axis, mask and
    // record size when the body continues it), the fields met and the largest payload.
    SeqCommon gpsAxis;
    std::uint32_t gpsFieldMask = 0;
    std::uint32_t gpsRecordBytes = 0;
    std::int64_t recordsRead = 0;    // data records decoded
    bool truncated = false;          // the body ended inside a control record
    bool stoppedInData = false;      // ... inside a data record or a block reader declined
    bool srAborted = false;          // ... inside a summary-results block
    std::int64_t partStartTime = 1;  // where the current part of the measurement starts

protected:
    UnitFileParser& parser_;

private:
    struct Body;  // the locals of one call
    enum class Next { Tail, Leave };

    void resetBodyState();
    // The closing steps after the record loop, in the order close() runs them. Each group lives in
    // its own file: LoggerBodyReader_CloseMarkers.cpp, _CloseSequences.cpp, _CloseCompanions.cpp.
    void closeAlarms(Body& b);
    void closeSRAxis(Body& b, SeqCommon& srAxisCopy);
    void closeEventsAndCompanions(Body& b, SeqCommon& dataAxis);
    void closeMarkers(Body& b, SeqCommon& dataAxis, SeqCommon& srAxisCopy, const RangeList& gaps);
    // A continued body takes up the markers and range lists of the file's marker sequences.
    void takeOverMarkers();
    void closeMeteoGpsAndChecks(Body& b);
    void closeMergedLogger(Body& b);
    void closeGapsAndAxes(Body& b, const RangeList& gaps);
    // Block handlers after the block's period split; false: the body stops in data at the block.
    bool gpsBlock(Body& b, std::uint16_t words, std::int64_t payload);
    bool systemCheckBlock(Body& b, std::uint16_t words);
    bool userMarkerBlock(Body& b, std::uint16_t words);
    // Takes up the GPS state at the first use in a body; closeMeteoGpsAndChecks lets it go.
    void startGps(const Body& b);
    bool gpsStarted_ = false;
    std::optional<std::int64_t> lastGpsPos_;
    bool setUp(Body& b);  // false: the body is skipped
    void loop(Body& b);
    void close(Body& b);

    Next dataRecord(Body& b);
    // A data record needs a logger step above 0; InvalidFileFormatException kind 0 otherwise.
    static void requireStep(const Body& b);
    Next framedRecord(Body& b);
    Next markerWord(Body& b);
    Next breakOrPause(Body& b, bool isBreak);
    Next eventFrame(Body& b);
    Next lengthMarker(Body& b, int kind);
    // The meteo time axis's period for meteo values at `valuesPos`; none while it is too early for one.
    std::optional<SeqPeriod> meteoPeriod(Body& b, std::int64_t valuesPos);
    Next nameMarker(Body& b, bool isWave);
    Next commentMarker(Body& b);
    Next alarmMarker(Body& b);
    Next srBlock(Body& b);
    Next blockMarker(Body& b);

    void splitPeriod(Body& b, DateTimeSpan brk, std::int64_t nextOfs);
    void commitCycle(Body& b);
    void startCycle(Body& b);
    bool bytesLeft(Body& b, std::int64_t bytes) const;
    void leave(Body& b, bool& flag);
    void addEvent(Body& b);
    // Length of an event's samples in ms, by the file's event settings.
    std::int64_t eventSamplesDuration(const EventData& e) const;
};
