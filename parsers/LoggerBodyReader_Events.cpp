// Event frames of the logger body: audio samples of events, grouped into events and timed on the
// logger's time line.
#include <bit>
#include <cwchar>

#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/results/Results.hpp"
#include "core/types/DeviceInfo.hpp"
#include "core/types/EventsManager.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/LoggerEvents.hpp"
#include "parsers/UnitFileParser.hpp"

using namespace loggerbody;

namespace {

constexpr std::uint16_t spanBits = 0x007F;
constexpr std::uint16_t brokenBit = 0x0080;
constexpr std::uint16_t deferredBit = 0x0100;
constexpr std::uint16_t lastBit = 0x0200;
constexpr std::uint16_t firstBit = 0x0400;
constexpr std::uint32_t parseStopAtEvent = 0x800;

}  // namespace

EventsManager& LoggerBodyReader::events() const {
    return parser_.results->eventsManager;
}

std::int64_t LoggerBodyReader::eventSamplesDuration(const EventData& e) const {
    return e.getDuration(parser_.deviceInfo->eventInfo).GetTotalMilliseconds();
}

void LoggerBodyReader::addEvent(Body& b) {
    const EventData& e = events().addEvent(eventData, parser_.deviceInfo->eventInfo);
    eventData.reset();
    if (b.logOn && b.logLevel >= 1) {
        parser_.logText(
            FormatArgs(textEventFound, {std::to_wstring(e.getEventNo()), std::to_wstring(e.frameCount()),
                                        std::to_wstring(e.getNofSamples()),
                                        std::to_wstring(e.getStartTime().GetTotalMilliseconds()),
                                        std::to_wstring(eventSamplesDuration(e))}),
            b.recordPos);
    }
}

LoggerBodyReader::Next LoggerBodyReader::eventFrame(Body& b) {
    UnitFileParser& p = parser_;
    const EventInfo& info = p.deviceInfo->eventInfo;
    b.isEventFrame = true;
    std::uint16_t len = 0;
    if (!b.readWord(len)) {
        if (b.in.eof()) {
            leave(b, truncated);
            return Next::Leave;
        }
        return Next::Tail;
    }
    if (len < 2)
        throw InvalidFileFormatException(0, len, 2, -1);
    const std::int64_t payloadPos = b.pos;
    if (b.leftFrom(b.recordPos) < 2 * std::int64_t{len}) {
        leave(b, truncated);
        return Next::Leave;
    }
    b.seek(b.recordPos + 2 * std::int64_t{len});

    const int channels = std::popcount(static_cast<std::uint32_t>(info.channelsMask));
    const std::int64_t bpf = channels * info.bitsPerSample / 8;
    if (bpf < 1)
        throw InvalidFileFormatException(0, static_cast<int>(bpf), 1, -1);
    const std::int64_t n = (2 * std::int64_t{len} - 8) / bpf;

    splitPeriod(b, DateTimeSpan(), b.pos);
    std::int64_t t = b.curTime;
    if (b.timeAxis->getPeriodsCount() == 0 && !srCycles.empty())
        t = srCycles.back().endTime();

    bool newEvent = false;
    if (!b.deferredEvent) {
        b.deferredEvent = (b.word & deferredBit) != 0;
        newEvent = b.deferredEvent;
    }
    newEvent = newEvent || (b.word & firstBit) != 0;

    std::int64_t evStart = t;
    std::int64_t span = 0;
    const bool broken = (b.word & brokenBit) != 0;
    if (broken) {
        span = static_cast<std::int64_t>(b.word & spanBits) * 200;
        if (span < 1) {
            span = b.step.span;
            if (const std::int64_t hz = event_format::wholeHertz(info); hz > 0)
                span = n * 1000 / hz;
        }
        evStart = t - span;
        if (eventData.frameCount() > 0)
            evStart = eventData.getEndTime(info).GetTotalMilliseconds();
        const std::int64_t last = evStart + span - 1;
        if (!eventRanges.empty() && eventRanges.back() >= evStart)
            eventRanges.back() = std::max(eventRanges.back(), last);
        else {
            eventRanges.push_back(evStart);
            eventRanges.push_back(last);
        }
        newEvent = true;
    }

    if (newEvent && eventData.frameCount() > 0) {
        addEvent(b);
        if ((p.state.parseFlags & parseStopAtEvent) != 0) {
            p.reachedPos = b.recordPos;
            return Next::Leave;
        }
    }
    if (eventData.frameCount() == 0) {
        if (broken)
            eventData.setStartTime(DateTimeSpan(evStart + span));
        else
            eventData.setStartTime(
                DateTimeSpan(t - (((b.word & firstBit) != 0) ? info.preTrigTime.span : 0)));
    }
    // The frame's samples follow the payload's first four bytes.
    eventData.addFrame(payloadPos + logger_events::frameSamplesOffset, n);
    b.eventNo = events().getCount() + 1;
    if (b.logOn && b.logLevel >= 1)
        p.logText(FormatArgs(textEventFrame, hexWord(b.word, 4), std::to_wstring(len), std::to_wstring(n)),
                  b.recordPos);
    bool closed = false;
    if ((b.word & lastBit) != 0 && !b.deferredEvent) {
        addEvent(b);
        closed = true;
    }
    b.consumed += 2 * std::int64_t{len};
    if (closed && (p.state.parseFlags & parseStopAtEvent) != 0) {
        p.reachedPos = b.pos;
        return Next::Leave;
    }
    return Next::Tail;
}
