#include "parsers/LoggerBodyReader.hpp"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <system_error>

#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/ParserEvents.hpp"
#include "parsers/SingleFile.hpp"
#include "parsers/UndefinedValueCuts.hpp"
#include "parsers/UnitFileParser.hpp"

using namespace loggerbody;

namespace {

[[noreturn]] void cancelled() {
    throw ParserException(5, "Operation terminated by user!");
}

constexpr std::uint32_t framedRecordsFeature = 8;

}  // namespace

std::wstring loggerbody::hexWord(std::uint16_t w, int digits) {
    wchar_t buf[16];
    std::swprintf(buf, 16, L"0x%0*X", digits, static_cast<unsigned>(w));
    return buf;
}

LoggerBodyReader::LoggerBodyReader(UnitFileParser& parser) : parser_(parser) {}
LoggerBodyReader::~LoggerBodyReader() = default;

std::uint32_t LoggerBodyReader::loggerRecordSize() const {
    return parser_.getLoggerRecordSize();
}

void LoggerBodyReader::decodeLoggerRecord(const std::uint8_t*, std::uint32_t, std::int64_t, std::int64_t,
                                          std::int64_t, LoggerMarkerSets&) {}
void LoggerBodyReader::finishNewLoggerAxis(std::istream&) {}
// Sequences whose values were sometimes undefined get the main logger axis (the file's first) less
// those records.
void LoggerBodyReader::finishLoggerAxis() {
    if (const auto& mainAxis = parser_.file->timeAxes[0].axis)
        applyUndefinedValueCuts(*parser_.results, *mainAxis, loggerMissing, loggerRecordSize());
}
void LoggerBodyReader::readSRResults() {}

void LoggerBodyReader::resetBodyState() {
    markers.clear();
    breakRanges.clear();
    pauseRanges.clear();
    eventRanges.clear();
    eventData = EventData();
    meteoRefs.clear();
    rainRefs.clear();
    rainRefs2.clear();
    hailRefs.clear();
    hailRefs2.clear();
    kurtosisRefs.clear();
    sysCheckPassRanges.clear();
    sysCheckFailRanges.clear();
    sysCheckPassParams.clear();
    sysCheckFailParams.clear();
    userMarkers.clear();
    comments.clear();
    alarmValues.clear();
    loggerMarkerSets = LoggerMarkerSets{};
    srMarkerSets = LoggerMarkerSets{};
    unknownBlocks.clear();
    mergedPeriods.clear();
    recordsRead = 0;
    truncated = stoppedInData = srAborted = false;
    srCycleMeters.clear();
    // A body that ended in an exception must not hand its GPS state to the next one.
    gpsStarted_ = false;
    lastGpsPos_.reset();
}

void LoggerBodyReader::readLoggerData(std::istream& in, std::int64_t* bodyLength, std::int64_t* recordLimit,
                                      SeqCommon* timeAxis, SeqCommon* meteoAxis, SeqCommon* srAxis,
                                      bool append) {
    Body b(in, bodyLength, recordLimit, timeAxis, meteoAxis, srAxis, append);
    resetBodyState();
    if (!setUp(b))
        return;  // skipped
    loop(b);
    close(b);
}

bool LoggerBodyReader::setUp(Body& b) {
    UnitFileParser& p = parser_;
    MeasureInfo& m = *p.measureInfo;
    b.step = m.bufStep;
    b.intTime = p.getIntegrationTime().intTime;
    b.recordSize = loggerRecordSize();
    b.recordBuf.assign(b.recordSize, 0);
    b.logOn = p.state.logger != nullptr;
    b.logLevel = p.state.logLevel;
    b.owner = p.state.events;
    b.timeAxisWasEmpty = b.timeAxis->getPeriodsCount() == 0;
    b.srAxisWasEmpty = !b.srAxis || b.srAxis->getRecsCount() < 1;

    const std::int64_t bodyStart = static_cast<std::int64_t>(b.in.tellg());
    b.bodyStart = b.pos = bodyStart;
    p.state.loggerBodyStart = bodyStart;
    p.state.recordSize = b.recordSize;
    p.logMessage(textLoggerData, bodyStart);
    if (b.logOn)
        p.logText(FormatArgs(textRecordSize, std::to_wstring(b.recordSize)), bodyStart);
    p.reachedPos = bodyStart;

    // Start synchronisation: the recording starts at the next whole multiple of the grid in the day.
    if (*b.bodyLength < 0 && m.startSync && m.startSync->span > 0 && m.loggerSplitInfo.mode == 0) {
        const std::int64_t ms = m.measureDateTime.GetMsOfDay();
        const auto sync = static_cast<std::int32_t>(m.startSync->span & 0xFFFFFFFF);
        if (sync > 0) {
            const std::int32_t rem = static_cast<std::int32_t>(ms % sync);
            if (rem > 0) {
                const std::int64_t to = ms + sync - rem;
                m.measureDateTime.SetTimeOfDay(to);
                m.measureDateTimeEx.setTimeOfDay(DateTimeSpan(to));
            }
        }
    }

    const std::uint32_t flags = p.state.parseFlags;
    if ((flags & UnitFileParser::stopWhenFinished) != 0 ||
        ((flags & UnitFileParser::stopWhenSkipped) != 0 && p.skipLoggerData())) {
        *b.bodyLength = 0;
        *b.recordLimit = 0;
        p.finished = true;
        b.in.seekg(0, std::ios_base::end);
        if (b.timeAxisWasEmpty)
            finishNewLoggerAxis(b.in);
        return false;
    }

    b.recNo = 0;
    b.curTime = 1;
    b.curPeriod = SeqPeriod(DateTimeSpan(b.curTime), b.step, b.recNo, bodyStart);

    if (b.append && b.timeAxis->getPeriodsCount() > 0) {
        const SeqPeriod last = b.timeAxis->getPeriods().back();
        b.recNo = last.getLastIndex() + 1;
        if (last.getFilePos(b.recNo, b.recordSize) == bodyStart && last.breakTime.span == 0) {
            b.timeAxis->removeLastPeriod();
            b.curTime = last.startTime.span;
            b.curPeriod = last;
            b.curPeriod.markOpen();
        } else {
            b.curTime = last.getEndWithBreak().span;
            b.curPeriod = SeqPeriod(DateTimeSpan(b.curTime), b.step, b.recNo, bodyStart);
        }
        if (b.meteoAxis && b.meteoAxis->getPeriodsCount() > 0) {
            SeqPeriod mp = b.meteoAxis->getPeriods().back();
            b.meteoAxis->removeLastPeriod();
            mp.breakTime = DateTimeSpan();
            b.meteoAxis->addPeriod(mp);
        }
        takeOverMarkers();
    }
    if (b.append && p.state.eventsPending)
        events().takeLastEvent(eventData);
    p.state.eventsPending = false;

    // Measured length: the file's size when it can be had, else the stream's.
    std::int64_t measured = -1;
    if (!p.state.fileName.empty()) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(std::filesystem::path(p.state.fileName), ec);
        if (!ec)
            measured = static_cast<std::int64_t>(size) - bodyStart;
    }
    if (measured < 0) {
        b.in.seekg(0, std::ios_base::end);
        measured = static_cast<std::int64_t>(b.in.tellg()) - bodyStart;
        b.in.seekg(static_cast<std::streamoff>(bodyStart));
    }
    if (*b.bodyLength < 0) {
        *b.bodyLength = measured;
        b.endAtEndWord = true;
    } else if (bodyRunsToFileEnd() && *b.bodyLength != measured && *b.bodyLength != measured - 2) {
        if (b.owner) {
            const std::int64_t chosen = b.owner->chooseLength(*b.bodyLength, measured);
            if (chosen < 0)
                cancelled();
            *b.bodyLength = chosen;
        } else {
            *b.bodyLength = measured;
        }
    }
    // Never past the end of the file, whatever length was stated or chosen.
    b.limit = bodyStart + std::min(*b.bodyLength, measured);

    b.progressStep = *b.bodyLength / 200;
    b.nextProgress = 0;
    if (b.owner) {
        if (!b.owner->stage(2))
            cancelled();
        b.owner->progressBytes(0, *b.bodyLength);
    }
    b.consumed = 0;
    return true;
}

void LoggerBodyReader::splitPeriod(Body& b, DateTimeSpan brk, std::int64_t nextOfs) {
    b.curPeriod.setRecsCountAndBreak(b.recNo - b.curPeriod.firstRec, brk);
    b.timeAxis->addPeriod(b.curPeriod);
    b.curTime += b.curPeriod.getDurationWithBreak().span;
    b.curPeriod = SeqPeriod(DateTimeSpan(b.curTime), b.step, b.recNo, nextOfs);
}

void LoggerBodyReader::leave(Body& b, bool& flag) {
    parser_.reachedPos = b.recordPos;
    flag = true;
}

void LoggerBodyReader::loop(Body& b) {
    UnitFileParser& p = parser_;
    const std::uint32_t features = p.settings->features;
    for (;;) {
        if (b.consumed >= *b.bodyLength)
            break;
        b.recordPos = b.pos;
        if (b.pos >= b.limit) {
            // The stated length runs past the end of the file.
            p.logMessage(textEndOfFile, b.recordPos);
            break;
        }
        if (!b.readWord(b.word)) {
            if (b.in.eof()) {
                if (b.pos > b.recordPos) {
                    leave(b, truncated);  // half a word: the file was cut
                    break;
                }
                p.logMessage(textEndOfFile, b.recordPos);
                break;
            }
            if (!b.curPeriod.hasKnownRecsCount())
                b.curPeriod.setRecsCountAndBreak(b.recNo - b.curPeriod.firstRec, DateTimeSpan());
            b.timeAxis->addPeriod(b.curPeriod);
            throw ParserException(4, "Unexpected end of file.");
        }
        if (b.word == 0xFFFF) {
            bool isEnd = b.endAtEndWord;
            if (!isEnd && *b.recordLimit >= 0) {
                const std::int64_t open =
                    b.curPeriod.hasKnownRecsCount() ? b.curPeriod.recsCount : b.recNo - b.curPeriod.firstRec;
                isEnd = b.timeAxis->getRecsCount() + open >= *b.recordLimit;
            }
            if (isEnd) {
                if (p.state.copyStream)
                    p.state.copyStream->write("\xFF\xFF", 2);
                p.logMessage(textEndOfFile, b.recordPos);
                break;
            }
        }
        b.isEventFrame = false;
        b.prevWasSR = b.isSR;
        b.isSR = false;

        Next next = Next::Tail;
        const unsigned nibble = b.word >> 12;
        switch (nibble) {
            case 0x8:
                next = markerWord(b);
                break;
            case 0xB:
                next = breakOrPause(b, true);
                break;
            case 0xA:
                next = breakOrPause(b, false);
                break;
            case 0x9:
                next = eventFrame(b);
                break;
            case 0xC: {
                const int kind = (b.word >> 8) & 0x7;
                switch (kind) {
                    case 0:
                    case 2:
                        next = nameMarker(b, kind == 2);
                        break;
                    case 1:
                        next = lengthMarker(b, kind);
                        break;
                    case 3:
                        next = srBlock(b);
                        break;
                    case 4:
                        next = commentMarker(b);
                        break;
                    case 5:
                        next = alarmMarker(b);
                        break;
                    case 6:
                        next = framedRecord(b);
                        break;
                    default:
                        next = blockMarker(b);
                        break;
                }
                break;
            }
            default:
                if ((features & framedRecordsFeature) != 0) {
                    leave(b, stoppedInData);
                    next = Next::Leave;
                } else {
                    next = dataRecord(b);
                }
                break;
        }
        if (next == Next::Leave)
            break;

        // Tail.
        if (b.in.fail())
            continue;
        p.reachedPos = b.pos;
        if (p.state.copyStream &&
            !(b.isEventFrame && (p.state.copyFlags & 1) != 0 && p.state.copyFilter.count(b.eventNo) != 0)) {
            const std::int64_t n = b.pos - b.recordPos;
            if (n > 0) {
                b.copyBuf.resize(static_cast<std::size_t>(n));
                const std::int64_t here = b.pos;
                b.seek(b.recordPos);
                b.read(b.copyBuf.data(), n);
                p.state.copyStream->write(b.copyBuf.data(), static_cast<std::streamsize>(n));
                b.pos = here;
            }
        }
        if (b.owner && b.consumed > b.nextProgress) {
            if (!b.owner->progressBytes(b.consumed, *b.bodyLength))
                cancelled();
            b.nextProgress = b.consumed + b.progressStep;
        }
    }
}

void LoggerBodyReader::requireStep(const Body& b) {
    // Records of no length would have no time: every later division by the step meets them.
    if (b.step.span <= 0)
        throw InvalidFileFormatException(0, -1, -1, -1);
}

LoggerBodyReader::Next LoggerBodyReader::dataRecord(Body& b) {
    if (b.recordSize < 2)
        throw InvalidFileFormatException(0, static_cast<int>(b.recordSize), 2, -1);
    requireStep(b);
    b.recordBuf[0] = static_cast<std::uint8_t>(b.word & 0xFF);
    b.recordBuf[1] = static_cast<std::uint8_t>(b.word >> 8);
    if (b.recordPos + b.recordSize > b.limit) {
        leave(b, stoppedInData);  // a last record cut short is dropped
        return Next::Leave;
    }
    if (b.recordSize > 2 && !b.read(b.recordBuf.data() + 2, b.recordSize - 2)) {
        if (b.in.eof()) {
            leave(b, stoppedInData);
            return Next::Leave;
        }
        return Next::Tail;
    }
    const std::int64_t start = b.curPeriod.getTime(b.recNo).span;
    indexMissingWords(loggerMissing, b.recNo, b.recordBuf.data(), static_cast<std::int32_t>(b.recordSize), 0,
                      0);
    decodeLoggerRecord(b.recordBuf.data(), b.recordSize, b.recNo, start, start + b.step.span - 1,
                       loggerMarkerSets);
    ++b.recNo;
    ++recordsRead;
    if (b.logOn && b.logLevel > 1)
        parser_.logText(FormatArgs(textRecordFound, std::to_wstring(b.recNo)), b.recordPos);
    b.consumed += b.recordSize;
    return Next::Tail;
}

LoggerBodyReader::Next LoggerBodyReader::framedRecord(Body& b) {
    requireStep(b);
    std::uint16_t length = b.word & 0xFF;
    if (length == 0) {
        if (!b.readWord(length)) {
            leave(b, truncated);
            return Next::Leave;
        }
        if (length < 4)
            throw InvalidFileFormatException(0, length, 4, -1);
        b.seek(b.recordPos);
    } else {
        if (length < 2)
            throw InvalidFileFormatException(0, length, 2, -1);
        b.seek(b.recordPos);
    }
    if (b.recordSize < 2)
        throw InvalidFileFormatException(0, static_cast<int>(b.recordSize), 2, -1);
    if (b.recordPos + b.recordSize > b.limit) {
        leave(b, stoppedInData);
        return Next::Leave;
    }
    const std::int64_t start = b.curPeriod.getTime(b.recNo).span;
    const std::int64_t before = b.recNo;
    if (!readFramedRecord(b.in, length, b.recordPos, b.recordBuf, b.recNo, start, start + b.step.span - 1,
                          loggerMarkerSets) ||
        b.in.eof()) {
        leave(b, stoppedInData);
        return Next::Leave;
    }
    b.pos = b.recordPos + b.recordSize;
    recordsRead += b.recNo - before;
    b.consumed += b.recordSize;
    return Next::Tail;
}

void LoggerBodyReader::close(Body& b) {
    UnitFileParser& p = parser_;
    *b.bodyLength = b.consumed;
    p.state.loggerBodyLength = b.consumed;

    if (!srAborted && srCurrent) {
        if (srCurrent->duration.span < 1 && !srCycles.empty())
            srCurrent->duration = srCycles.back().duration;
        srCurrent->duration += pauseAccum;
        commitCycle(b);
        srCurrent.reset();
        pauseAccum = DateTimeSpan();
    }

    const bool damaged = truncated || stoppedInData || srAborted;
    if (damaged && !b.append && b.owner && !b.owner->keepBrokenData())
        cancelled();
    if (damaged) {
        p.file->markPartlyRead(p.reachedPos);
        p.logText(FormatArgs(textPartlyRead, std::to_wstring(p.reachedPos)), p.reachedPos);
    }

    closeAlarms(b);

    if (eventData.frameCount() > 0) {
        addEvent(b);
        p.state.eventsPending = true;
    }

    if (!b.curPeriod.hasKnownRecsCount())
        b.curPeriod.setRecsCountAndBreak(b.recNo - b.curPeriod.firstRec, DateTimeSpan());
    b.timeAxis->addPeriod(b.curPeriod);
    *b.recordLimit = b.timeAxis->getRecsCount();
    markers.closeOpenMarkers(b.timeAxis->getDuration().span);

    // Markers and events lie on the logger axis, or on the summary-results axis when the body held
    // summary results only.
    SeqCommon srAxisCopy = b.srAxis ? *b.srAxis : SeqCommon();
    closeSRAxis(b, srAxisCopy);
    SeqCommon& dataAxis = b.timeAxis->getPeriodsCount() > 0 ? *b.timeAxis : srAxisCopy;
    p.file->loggerFileName = p.state.fileName;

    closeEventsAndCompanions(b, dataAxis);

    RangeList gaps = breakRanges;
    gaps.insert(gaps.end(), pauseRanges.begin(), pauseRanges.end());
    closeMarkers(b, dataAxis, srAxisCopy, gaps);
    closeMeteoGpsAndChecks(b);
    closeMergedLogger(b);

    if (b.timeAxisWasEmpty && b.timeAxis->getPeriodsCount() > 0)
        finishNewLoggerAxis(b.in);
    else
        finishLoggerAxis();
    p.state.srAppend = b.append;
    if (b.srAxisWasEmpty || b.append)
        readSRResults();
    p.state.srAppend = false;

    if (srCycles.size() > 1)
        srCycles.erase(srCycles.begin(), srCycles.end() - 1);

    closeGapsAndAxes(b, gaps);

    if (b.owner)
        b.owner->progressBytes(*b.bodyLength, *b.bodyLength);
    p.finished = true;
    p.file->loggerBodyRead = true;
}
