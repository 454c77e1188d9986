#include "parsers/UnitFileParser.hpp"

#include <cstdio>
#include <ios>

#include "core/base/ExceptionText.hpp"
#include "core/base/ParserException.hpp"
#include "core/base/ProgramVersion.hpp"
#include "core/base/ResString.hpp"
#include "core/base/TextConv.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureTrackingFile.hpp"
#include "core/types/SpectrumInstrumentTests.hpp"
#include "parsers/FileHeader.hpp"
#include "parsers/LeqLFSequences.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/ParserFactory.hpp"
#include "parsers/RecordHeader.hpp"
#include "parsers/RecordLog.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UnitFileParser_MeteoSeqConvFuncEx.hpp"
#include "parsers/UnitSubTypeWord.hpp"

namespace {

constexpr unsigned textParsingFile = 5050;
constexpr unsigned textReadFailed = 5052;
constexpr unsigned textPartlyRead = 5197;
constexpr unsigned textVersionPrefix = 3716;
constexpr unsigned textUnknownException = 3034;

constexpr std::int32_t trackingKind = 99;
constexpr std::size_t trackingMaskBit = 264;

constexpr std::uint16_t fileHeaderId = 1;
constexpr std::uint16_t unitId = 2;

std::int64_t positionOf(std::istream& in) {
    return static_cast<std::int64_t>(in.tellg());
}

// Where the stream ends; -1 when it cannot tell.
std::int64_t streamLength(std::istream& in) {
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return -1;
    in.seekg(0, std::ios_base::end);
    const std::int64_t end = positionOf(in);
    in.clear();
    in.seekg(here);
    return end;
}

std::wstring versionLine() {
    const VersionInfo v;
    return v.getProductName() + L" " + LoadResString(textVersionPrefix) + L" " + std::to_wstring(v.major()) +
           L"." + std::to_wstring(v.minor()) + L"." + std::to_wstring(v.build()) + L" (" +
           getBuildTime().Format() + L")";
}

std::uint16_t wordAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
    return static_cast<std::uint16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

// The M26 setup files of these variants carry more than their unit record; flag 0x4000 reads on.
bool readsOnAfterUnit(const SingleFile& file, std::uint32_t flags) {
    if ((flags & UnitFileParser::readM26Setup) == 0 ||
        file.headerInfo.fileType.type != FileInfo::FileType::Setup)
        return false;
    const UnitInfo& u = file.settInfo.unitInfo;
    const auto m26 = instrument_models::code(L"M26");
    if (!m26 || GetUnitModelNumber(u.unitType, u.unitSubType) != *m26)
        return false;
    return u.unitSubType == 2 || (u.unitSubType == 3 && u.softwareVersion.int100 < 503);
}

}  // namespace

UnitFileParser::UnitFileParser(SingleFile& f, ParserEvents* events)
    : file(&f),
      results(&f.results),
      settings(&f.settInfo),
      deviceInfo(&f.settInfo.deviceInfo),
      measureInfo(&f.settInfo.measureInfo) {
    state.events = events;
}

UnitFileParser::~UnitFileParser() = default;

void UnitFileParser::setLogger(RecordLog* logger, int level) {
    state.logger = logger;
    state.logLevel = level;
}

void UnitFileParser::setCopyStream(std::ostream* out, std::uint32_t flags) {
    state.copyStream = out;
    state.copyFlags = flags;
}

void UnitFileParser::setCopyFilter(const std::set<std::int32_t>& events) {
    state.copyFilter = events;
}

void UnitFileParser::exportState(ParserState& s) const {
    s.reachedPos = reachedPos;
    s.state = state;
    s.histogramTable = histogramTable;
    s.recordIndex = recordIndex;
}

void UnitFileParser::importState(const ParserState& s) {
    reachedPos = s.reachedPos;
    state = s.state;
    histogramTable = s.histogramTable;
    recordIndex = s.recordIndex;
}

void UnitFileParser::resetFileResults() {
    file->skippedRecordIds.clear();
    *settings = SettingsInfo();
    *results = Results(settings);
}

bool UnitFileParser::isLoggerRecord(std::uint16_t id) const {
    return id == 4;
}

void UnitFileParser::dispatchRecord(std::istream& in, std::uint16_t id, std::uint16_t payloadWords) {
    // The base reads nothing: the record is skipped and noted.
    file->skippedRecordIds.insert(id);
    skipPayload(in, payloadWords);
}

void UnitFileParser::readFileHeader(std::istream& in, std::uint16_t payloadWords) {
    ::readFileHeader(in, payloadWords, file->headerInfo, (state.parseFlags & refuseSetupFiles) != 0);
}

std::uint32_t UnitFileParser::getLoggerRecordSize() const {
    return 0;
}

IntTimeInfo UnitFileParser::getIntegrationTime() const {
    return measureInfo->intTimeInfo;
}

IntTimeInfo UnitFileParser::getIntegrationTime2() const {
    return measureInfo->intTimeInfo;
}

bool UnitFileParser::skipLoggerData() {
    return true;
}

bool UnitFileParser::readsCommentFiles() const {
    return false;
}

bool UnitFileParser::alignStartTime() {
    return false;
}

std::shared_ptr<SeqRawDataConvertFunc<MeteoResults, MeteoSeqInfo>> UnitFileParser::createMeteoConvFunc() {
    return std::make_shared<UnitFileParser_MeteoSeqConvFuncEx>(0);
}

void UnitFileParser::writeFileHeaderRecord(std::vector<std::uint8_t>&) const {}
void UnitFileParser::writeUnitRecord(std::vector<std::uint8_t>&) const {}
std::size_t UnitFileParser::getHeaderRecordsSize() const {
    return 0;
}
bool UnitFileParser::patchLoggerHeader(std::ostream&, std::uint16_t, std::int64_t, std::int64_t, bool) const {
    return false;
}
bool UnitFileParser::patchMeasureDateTime(std::iostream&, const DateTime&) const {
    return false;
}

void UnitFileParser::applyChannelTotals() {}
void UnitFileParser::applyUserFilters() {}
void UnitFileParser::calculateSeatResults() {}
void UnitFileParser::calculateCrossSpectrumResults() {}
void UnitFileParser::createLeqLFSequences() {
    addLeqLFSequences(*file);
}

bool UnitFileParser::readRecordHeader(std::istream& in, std::uint16_t& id, std::uint16_t* rawLength,
                                      std::uint16_t* payloadWords) {
    RecordHeader h;
    RecordHeaderLogging logging;
    logging.log = state.logger;
    // The log shows file positions for a summary-results block's copy; its end, like any end the
    // reader expects, is no end of file.
    logging.positionOffset = inSRBlock ? srPayloadPos : 0;
    logging.inSRBlock = inSRBlock || quietEndOfFile;
    if (!::readRecordHeader(in, h, logging))
        return false;
    id = h.id;
    if (rawLength)
        *rawLength = h.rawLength;
    if (payloadWords)
        *payloadWords = h.payloadWords;
    return true;
}

bool UnitFileParser::logText(const std::wstring& text, std::int64_t position) const {
    if (state.logger)
        state.logger->logText(text, position);
    return true;
}

bool UnitFileParser::logMessage(unsigned textId, std::int64_t position) const {
    if (!state.logger)
        return true;
    return logText(LoadResString(textId), position);
}

std::wstring UnitFileParser::formatByte(std::uint8_t value, bool hex) {
    if (!hex)
        return std::to_wstring(value);
    wchar_t buf[8];
    std::swprintf(buf, 8, L"0x%X", static_cast<unsigned>(value));
    return buf;
}

void UnitFileParser::readPayload(std::istream& in, std::uint16_t words, std::vector<std::uint8_t>& out) {
    out.resize(std::size_t{2} * words);
    if (words == 0)
        return;
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (in.gcount() != static_cast<std::streamsize>(out.size()))
        throw std::ios_base::failure(in.bad() ? "read error inside a record" : "file ends inside a record");
}

std::vector<std::uint8_t> UnitFileParser::readPayloadAtLeast(std::istream& in, std::uint16_t words,
                                                             std::uint16_t minWords) {
    if (words < minWords)
        throw InvalidFileFormatException(1, words, minWords, -1);
    std::vector<std::uint8_t> p;
    readPayload(in, words, p);
    return p;
}

void UnitFileParser::skipPayload(std::istream& in, std::uint16_t words) {
    if (words == 0)
        return;
    // A seek past the end succeeds on a file, so the end is looked for by reading the last byte.
    in.seekg(static_cast<std::streamoff>(2u * words) - 1, std::ios_base::cur);
    if (in && in.get() != std::char_traits<char>::eof())
        return;
    throw std::ios_base::failure(in.bad() ? "read error inside a record" : "file ends inside a record");
}

void UnitFileParser::checkStage(int step) const {
    if (state.events && !state.events->stage(step))
        throw ParserException(5);
}

namespace {

// Logs an exception's user text (no position) and throws it.
template <class E>
[[noreturn]] void throwLogged(const UnitFileParser& p, const E& e) {
    p.logText(exceptionText(e), -1);
    throw e;
}

InvalidFileFormatException formatError(int kind) {
    return InvalidFileFormatException(kind, -1, -1, -1);
}

}  // namespace

void UnitFileParser::parse(std::istream& in, const std::wstring& path, std::uint32_t flags,
                           ParserState* exported) {
    ParserFactory factory;
    std::vector<std::uint8_t> headerPayload;
    std::vector<std::uint8_t> unitPayload;

    if (state.logger) {
        logText(versionLine(), 0);
        logText(FormatArgs(textParsingFile, path), 0);
    }
    checkStage(0);

    state.streamStart = positionOf(in);
    state.fileName = path;
    state.parseFlags = flags;
    if (!in.good()) {
        logMessage(textReadFailed, positionOf(in));
        throw ParserException(1);
    }

    std::uint16_t id = 0, raw = 0, words = 0;
    if (!readRecordHeader(in, id, &raw, &words))
        throwLogged(*this, formatError(0));
    if (id != fileHeaderId)
        throwLogged(*this, formatError(2));
    const std::uint16_t headerWords = words;
    if (!readRecordPayload(in, RecordHeader{id, raw, words}, headerPayload))
        throwLogged(*this, ParserException(4));
    const std::int64_t resumePos = positionOf(in);

    if (!readRecordHeader(in, id, &raw, &words))
        throwLogged(*this, formatError(0));
    if (id == unitId && words < unitRecordMinWords)
        throwLogged(*this, InvalidFileFormatException(
                               1, raw, static_cast<int>(raw - words + unitRecordMinWords), unitId));
    if (id != unitId)
        throwLogged(*this, formatError(3));
    if (!readRecordPayload(in, RecordHeader{id, raw, words}, unitPayload))
        throwLogged(*this, ParserException(4));

    const std::uint16_t word0 = wordAt(unitPayload, 0);
    const std::uint16_t code = wordAt(unitPayload, 1);
    const std::size_t subTypeIndex = unitSubTypeWordIndex(code, word0);
    if (subTypeIndex >= words)
        throw InvalidFileFormatException(1, words, static_cast<int>(subTypeIndex), unitId);
    const std::int32_t subType = wordAt(unitPayload, subTypeIndex);
    const std::int32_t unitType = GetUnitModelNumber(code, subType);

    UnitFileParser* first = factory.create(*file, unitType, subType, -1);
    first->setLogger(state.logger, state.logLevel);
    {
        MemoryStream unitStream(unitPayload);
        first->dispatchRecord(unitStream, unitId, words);
    }

    UnitFileParser* working =
        factory.create(*file, unitType, subType, settings->unitInfo.fileSystemVersion.int100);
    state.octBandBase = getBandBase(&settings->unitInfo);
    working->state = state;
    working->histogramTable = histogramTable;
    working->recordIndex = recordIndex;
    {
        MemoryStream headerStream(headerPayload);
        working->readFileHeader(headerStream, headerWords);
    }
    working->resetFileResults();
    settings->fileType = file->headerInfo.fileType;
    checkStage(1);

    in.clear();
    in.seekg(resumePos);
    bool loggerStop = false;
    recordLoop(in, *working, loggerStop);

    if ((flags & requireFinished) && !working->finished)
        throw formatError(6);
    if ((flags & stopBeforeLoggerRecord) && !loggerStop)
        throw formatError(7);

    reachedPos = working->reachedPos;
    state = working->state;
    histogramTable = working->histogramTable;
    recordIndex = working->recordIndex;
    if (exported)
        working->exportState(*exported);
    if (flags & alignStartTimeFlag)
        (void)alignStartTime();
    const auto type = file->headerInfo.fileType.type;
    if (type == FileInfo::FileType::Result || type == FileInfo::FileType::Report)
        alignStartToSync();

    measureInfo->measTime = file->getMeasureTime(true);

    applyChannelTotals();
    applyUserFilters();
    results->setTotalFilters(state.totalFilterAdjustments);
    calculateSeatResults();
    calculateCrossSpectrumResults();
    if (calculateLeqLF)
        createLeqLFSequences();
    if (skipShortSR && measureInfo->intTimeInfo.intTime.span > 0)
        results->dropShortSteps(measureInfo->intTimeInfo.intTime, true);

    // A logger file whose body was skipped is read on later; its tracking records come with it.
    const bool bodySkipped =
        (flags & stopWhenFinished) || ((flags & stopWhenSkipped) && working->skipLoggerData());
    if (type != FileInfo::FileType::Logger || !bodySkipped)
        loadMeasureTracking(path, *file);

    results->markSequences();
}

bool UnitFileParser::loadMeasureTracking(const std::wstring& path, SingleFile& file) {
    const std::size_t slash = path.find_last_of(L"\\/");
    const std::size_t cut = slash != std::wstring::npos ? slash : path.find_last_of(L':');
    const std::wstring folder = cut != std::wstring::npos ? path.substr(0, cut) : std::wstring();
    const std::wstring name = cut != std::wstring::npos ? path.substr(cut + 1) : path;

    MeasureTrackingList all, mine;
    ReadTrackingFolder(folder, all);
    const MeasureInfo& m = file.settInfo.measureInfo;
    FindFileTrackingRecords(all, file.settInfo.unitInfo, m.measureDateTime, m.measTime, name,
                            file.headerInfo.fileType.type == FileInfo::FileType::Logger, mine);
    if (mine.empty())
        return true;
    std::list<MeasureTracking>& list = file.results.measureTrackings;
    list.clear();
    for (const MeasureTracking& entry : mine) {
        SeqInfo info(2, ComplexResultType(trackingKind, 0), &file.settInfo, nullptr, nullptr, false);
        info.resSubType = static_cast<std::int32_t>(list.size()) + 1;
        list.emplace_back(info).assignData(entry);
    }
    file.results.resultsMask.set(trackingMaskBit);
    return true;
}

void UnitFileParser::recordLoop(std::istream& in, UnitFileParser& working, bool& loggerStop) {
    const std::uint32_t flags = state.parseFlags;
    std::uint16_t id = 0, raw = 0, words = 0;
    std::int64_t recordPos = positionOf(in);
    const std::int64_t streamEnd = streamLength(in);
    try {
        for (;;) {
            if (working.finished)
                return;
            recordPos = positionOf(in);
            RecordHeader h;
            RecordHeaderLogging logging{working.state.logger, 0, working.quietEndOfFile};
            if (!::readRecordHeader(in, h, logging)) {
                if (in.eof() && !in.bad())
                    return notePartlyRead(recordPos, L"file ends inside a record header");
                throw formatError(0);
            }
            id = h.id;
            raw = h.rawLength;
            words = h.payloadWords;
            if (h.isEndMarker()) {
                if (h.cutHeader)
                    notePartlyRead(recordPos, L"file ends inside a record header");
                return;
            }
            if (in.eof())
                throw ParserException(4);
            if ((flags & stopBeforeLoggerRecord) && working.isLoggerRecord(id)) {
                loggerStop = true;
                return;
            }
            // A record the file cuts is not handed to its reader, which could take what is there for
            // the whole record.
            if (streamEnd >= 0 && positionOf(in) + 2 * std::int64_t{words} > streamEnd)
                return notePartlyRead(recordPos, L"file ends inside a record");
            working.dispatchRecord(in, id, words);
            state.loggerRecordPos = working.state.loggerRecordPos;
            state.loggerRecordWords = working.state.loggerRecordWords;
            if (id == unitId && (flags & stopAfterUnitRecord) && !readsOnAfterUnit(*file, flags))
                return;
            if ((flags & stopAfterLoggerRecord) && working.isLoggerRecord(id))
                return;
            if ((flags & stopWhenFinished) && working.finished)
                return;
            if ((flags & stopWhenSkipped) && working.skipLoggerData() && working.finished)
                return;
        }
    } catch (const InvalidFileFormatException& e) {
        if (e.kind() != 1)
            throwLogged(*this, e);
        const int header = static_cast<int>(static_cast<std::uint16_t>(raw - words));
        throwLogged(*this,
                    InvalidFileFormatException(1, e.length() + header, e.expectedLength() + header, id));
    } catch (const ParserException& e) {
        logText(exceptionText(e), -1);
        throw;
    } catch (const std::ios_base::failure& e) {
        logText(AnsiToWide(e.what()), -1);
        notePartlyRead(recordPos, AnsiToWide(e.what()));
    } catch (const std::exception& e) {
        logText(AnsiToWide(e.what()), -1);
        throw;
    } catch (...) {
        logMessage(textUnknownException, -1);
        throw;
    }
}

void UnitFileParser::notePartlyRead(std::int64_t at, const std::wstring& reason) {
    file->markPartlyRead(at);
    logText(FormatArgs(textPartlyRead, reason), at);
}

void UnitFileParser::alignStartToSync() {
    const std::optional<DateTimeSpan>& sync = measureInfo->startSync;
    if (!sync || sync->span <= 0)
        return;
    DateTime& start = measureInfo->measureDateTime;
    const auto moved =
        startSyncTimeOfDay(sync->span, measureInfo->intTimeInfo.intTime.span, start.GetMsOfDay());
    if (!moved)
        return;
    start.SetTimeOfDay(*moved);
    measureInfo->measureDateTimeEx.setTimeOfDay(DateTimeSpan(*moved));
}

std::optional<std::int64_t> startSyncTimeOfDay(std::int64_t syncMs, std::int64_t intTimeMs,
                                               std::int64_t msOfDay) {
    const std::int64_t n = syncMs;
    const std::int64_t m = intTimeMs;
    const std::int64_t l = msOfDay;
    std::int64_t r = 0;
    std::int64_t p = 0;
    if (m < 1) {
        r = l % n;
        p = n;
    } else if ((m >= n && m % n == 0) || (m < n && n % m == 0)) {
        r = (l % n) % m;
        p = m;
    } else {
        return std::nullopt;
    }
    if ((r <= 2000 || r >= p - 2000) && r >= p / 2)
        return l + p - r;
    return std::nullopt;
}
