// Marker words, breaks, pauses and the length-framed marker records of the logger body.
#include <algorithm>

#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/UnitFileParser.hpp"

using namespace loggerbody;

namespace {

constexpr std::int64_t maxBreakMs = 31'536'000'000;  // 365 days

std::int32_t modelOf(const UnitFileParser& p) {
    const UnitInfo& u = p.settings->unitInfo;
    return GetUnitModelNumber(u.unitType, u.unitSubType);
}

bool isModel(const UnitFileParser& p, std::wstring_view name) {
    const auto code = instrument_models::code(name);
    return code && *code == modelOf(p);
}

}  // namespace

LoggerBodyReader::Next LoggerBodyReader::markerWord(Body& b) {
    splitPeriod(b, DateTimeSpan(), b.pos);
    // The closed period ends where the next record starts.
    const std::int64_t t = b.curTime;
    const bool unitPulse = (modelOf(parser_) / 10) % 10 == 4;
    for (int k = 1; k <= 12; ++k) {
        const unsigned bit = 1u << (k - 1);
        bool pulse = unitPulse;
        const MarkerDefinition* def = nullptr;
        if (markerDefinitions.size() >= static_cast<std::size_t>(k)) {
            def = &markerDefinitions[static_cast<std::size_t>(k - 1)];
            pulse = def->pulse;
        }
        MarkerInfo* m = nullptr;
        const bool on = (b.word & bit) != 0;
        if (pulse) {
            if (!on)
                continue;
            m = markers.addTransition(k, 0, t, true);
            markers.addTransition(k, 0, t + b.step.span - 1, false);
            if (m)
                m->pointMarker = true;
        } else {
            m = markers.addTransition(k, 0, on ? t : t - 1, on);
        }
        if (m && def)
            m->markerName = def->name;
    }
    b.consumed += 2;
    if (b.logOn && b.logLevel >= 1) {
        wchar_t buf[16];
        std::swprintf(buf, 16, L"0x%X", static_cast<unsigned>(b.word));
        parser_.logText(FormatArgs(textMarkerFound, buf), b.recordPos);
    }
    return Next::Tail;
}

LoggerBodyReader::Next LoggerBodyReader::breakOrPause(Body& b, bool isBreak) {
    std::uint16_t w[4] = {b.word, 0, 0, 0};
    if (b.leftFrom(b.recordPos) < 8) {
        leave(b, truncated);
        return Next::Leave;
    }
    for (int i = 1; i < 4; ++i) {
        if (!b.readWord(w[i])) {
            if (b.in.eof()) {
                leave(b, truncated);
                return Next::Leave;
            }
            return Next::Tail;
        }
    }
    const unsigned high = isBreak ? 0xB0 : 0xA0;
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if ((w[i] >> 8) != high + static_cast<unsigned>(i))
            throw InvalidFileFormatException(0, -1, -1, -1);
        value |= static_cast<std::uint32_t>(w[i] & 0xFF) << (8 * i);
    }
    UnitFileParser& p = parser_;
    if (isBreak) {
        const DateTimeSpan brk = b.step * static_cast<std::int64_t>(value);
        if (brk.span > maxBreakMs)
            throw InvalidFileFormatException(0, -1, -1, -1);
        splitPeriod(b, brk, b.pos);
        const std::int64_t recordsEnd = b.curTime - brk.span;
        if (brk.span > 0) {
            breakRanges.push_back(recordsEnd);
            breakRanges.push_back(b.curTime - 1);
        }
        if (b.logOn && b.logLevel >= 1)
            p.logText(FormatArgs(textBreakFound, std::to_wstring(value)), b.recordPos);
        b.consumed += 8;
        return Next::Tail;
    }

    const MeasureInfo& m = *p.measureInfo;
    DateTimeSpan brk(static_cast<std::int64_t>(value));
    if (isModel(p, L"G38") || isModel(p, L"G45"))
        brk += m.startDelayInfo.startDelay;
    const std::int64_t closedStart = b.curPeriod.startTime.span;
    const std::int64_t closedRecords = b.recNo - b.curPeriod.firstRec;
    splitPeriod(b, brk, b.pos);
    const std::int64_t closedEnd = b.curTime;  // closed start + total duration

    if (b.deferredEvent) {
        eventData.startTime = closedEnd - eventSamplesDuration(eventData);
        b.deferredEvent = false;
    }
    if (srCurrent && !srCurrent->records.empty()) {
        if (srCurrent->duration.span < 1 && !srCycles.empty())
            srCurrent->duration = srCycles.back().duration;
        srCurrent->duration += pauseAccum;
        commitCycle(b);
        pauseAccum = DateTimeSpan();
    }
    srCurrent.reset();
    if (closedStart == partStartTime)
        partStartTime += closedEnd - closedStart;

    std::int64_t pauseStart = closedStart + closedRecords * b.step.span;
    if (b.timeAxis->getRecsCount() < 1 && !srCycles.empty())
        pauseStart = std::max(pauseStart, srCycles.back().endTime());
    if (brk.span > 0) {
        pauseRanges.push_back(pauseStart);
        pauseRanges.push_back(pauseStart + brk.span - 1);
    }

    if (m.repCycle != 0 && m.intTimeInfo.intTime.span > 0) {
        const std::int64_t c = srCycles.empty() ? 1 : srCycles.back().endTime() - 1;
        if (b.timeAxis->getDuration().span - brk.span < c + m.intTimeInfo.intTime.span + pauseAccum.span)
            pauseAccum += brk;
    } else {
        pauseAccum += brk;
    }
    if (b.logOn && b.logLevel >= 1)
        p.logText(FormatArgs(textPauseFound, std::to_wstring(value)), b.recordPos);
    b.consumed += 8;
    return Next::Tail;
}

LoggerBodyReader::Next LoggerBodyReader::lengthMarker(Body& b, int kind) {
    // File-name (0), meteo (1), wave-name (2), comment (4) and alarm (5) markers: 2 x n bytes in all.
    const std::int64_t n = b.word & 0xFF;
    if (n < 1)
        throw InvalidFileFormatException(0, 0, 1, -1);
    if (b.leftFrom(b.recordPos) < 2 * n) {
        leave(b, truncated);
        return Next::Leave;
    }
    if (b.logOn && b.logLevel >= 1)
        parser_.logText(FormatArgs(textMarkerRecord, std::to_wstring(kind), std::to_wstring(2 * n)),
                        b.recordPos);
    b.seek(b.recordPos + 2 * n);
    b.consumed += 2 * n;
    return Next::Tail;
}
