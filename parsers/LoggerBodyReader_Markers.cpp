// Marker words, breaks, pauses and the length-framed marker records of the logger body.
#include <algorithm>

#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/base/TextConv.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/WaveNameMarkers.hpp"

using namespace loggerbody;

namespace {

constexpr std::int64_t maxBreakMs = 31'536'000'000;  // 365 days
constexpr unsigned textMeteoMarker = 5062;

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
        eventData.setStartTime(DateTimeSpan(closedEnd - eventSamplesDuration(eventData)));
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
    // Meteo marker (kind 1): 2 x n bytes in all; the values stay in the file.
    (void)kind;
    const std::int64_t n = b.word & 0xFF;
    if (n < 1)
        throw InvalidFileFormatException(0, 0, 1, -1);
    if (b.leftFrom(b.recordPos) < std::max<std::int64_t>(2 * n, 4)) {
        leave(b, truncated);
        return Next::Leave;
    }
    const std::int64_t pos = b.pos;  // the first byte of the meteo values
    b.seek(b.pos + 2 * n - 4);
    std::uint16_t trailer = 0;
    const bool ok = b.readWord(trailer);
    UnitFileParser& p = parser_;
    if (n - 2 >= 8) {
        p.state.meteoMask = 0x7F;
        p.state.meteoRecordBytes = 16;
        if (n - 2 >= 9) {
            p.state.meteoMask |= 0x400;
            p.state.meteoRecordBytes += 2;
        }
    }
    if (!ok && b.in.eof()) {
        leave(b, truncated);
        return Next::Leave;
    }
    splitPeriod(b, DateTimeSpan(), b.pos);
    if (b.meteoAxis) {
        if (const std::optional<SeqPeriod> period = meteoPeriod(b, pos))
            b.meteoAxis->appendWithGap(*period);  // never joined: each record has its own place in the file
        if (b.logOn)
            p.logText(FormatArgs(textMeteoMarker, std::to_wstring(b.meteoAxis->getRecsCount())), b.recordPos);
    }
    if (ok)
        b.consumed += 2 * n;
    return Next::Tail;
}

std::optional<SeqPeriod> LoggerBodyReader::meteoPeriod(Body& b, std::int64_t valuesPos) {
    SeqCommon& meteo = *b.meteoAxis;
    const SeqCommon& logger = *b.timeAxis;
    const std::int64_t intTime = b.intTime.span;
    std::int64_t mt = 1;
    std::int64_t ms = 0;
    if (isModel(parser_, L"M40")) {
        // Without logger records the meteo values are timed by the summary-results cycles.
        const SRCycle* cycle = srCurrent ? &*srCurrent : (srCycles.empty() ? nullptr : &srCycles.back());
        if (b.recordSize > 0) {
            mt = b.curTime;
            ms = intTime;
        } else if (cycle) {
            mt = std::max<std::int64_t>(1, cycle->endTime() - intTime);
            ms = std::max(intTime, b.curTime - mt);
        }
        if (meteo.getRecsCount() > 0) {
            // A record that overlaps the one before by less than that one's step shortens it.
            const std::int64_t last = meteo.getLastRecordTime().span;
            const std::int64_t d = last - mt + 1;
            if (!(d > 0 && d < meteo.getLastRecordStep().span && meteo.shortenLastRecord(DateTimeSpan(d))))
                mt = std::max(mt, last + 1);
        }
    } else {
        // Not before one integration period has passed, unless the period is shorter than a step.
        if (b.curTime - partStartTime + 1 < intTime && intTime >= b.step.span)
            return std::nullopt;
        const DateTimeSpan span(intTime);
        std::int64_t t0 =
            std::max(partStartTime, logger.retreatByRecordTime(DateTimeSpan(b.curTime), span).span);
        const std::int64_t ref =
            meteo.getRecsCount() > 0 ? meteo.getLastRecordTime().span + 1 : partStartTime;
        if (meteo.getRecsCount() > 0)
            t0 = std::max(t0, ref);
        const std::int64_t t1 =
            std::max(partStartTime, logger.retreatByRecordTime(DateTimeSpan(t0), span).span);
        if (t1 < ref) {
            t0 = ref;
        } else {
            const std::int64_t u = logger.lastStepWithin(DateTimeSpan(ref), DateTimeSpan(t0), span).span;
            if (intTime > 0 && t0 - u < intTime)
                t0 = u;
        }
        mt = t0;
        ms = std::max(intTime, logger.advanceByRecordTime(DateTimeSpan(t0), span).span - t0);
    }
    return SeqPeriod(DateTimeSpan(mt), DateTimeSpan(ms), meteo.getRecsCount(), 1, valuesPos, DateTimeSpan());
}

LoggerBodyReader::Next LoggerBodyReader::nameMarker(Body& b, bool isWave) {
    const std::int64_t n = b.word & 0xFF;
    if (n < 6)
        throw InvalidFileFormatException(0, static_cast<int>(n), 6, -1);
    if (b.leftFrom(b.recordPos) < 2 * n) {
        leave(b, truncated);
        return Next::Leave;
    }
    char raw[8];
    std::optional<std::uint16_t> extra;
    std::uint16_t w = 0;
    bool ok = b.read(raw, 8);
    if (ok && n >= 7) {
        ok = b.readWord(w);
        extra = w;
    }
    if (ok && n >= 8) {
        b.seek(b.pos + 2 * n - 14);
        ok = b.in.good();
    }
    if (ok)
        ok = b.readWord(w);  // trailer
    if (!ok) {
        if (b.in.eof()) {
            leave(b, truncated);
            return Next::Leave;
        }
        return Next::Tail;
    }
    const std::wstring name = AnsiToWide(std::string(raw, std::find(raw, raw + 8, '\0')));
    splitPeriod(b, DateTimeSpan(), b.pos);
    const std::int64_t intTime = b.intTime.span;
    if (isWave) {
        if (extra && *extra == 1) {
            std::erase_if(waveNameMarkers, [&](const FileNameMarker& m) { return m.fileName == name; });
        } else if (const std::int64_t startTimeOfs = b.step.span <= 1000 ? b.curTime : 0;
                   !addFilePart(waveNameMarkers, name, parser_.state.fileName, *parser_.settings, nullptr,
                                startTimeOfs)) {
            // Without the audio file at hand the part is timed by the logger alone and marked missing.
            std::int64_t time = b.curTime;
            if (!waveNameMarkers.empty())
                time = std::max(time, waveNameMarkers.back().startTime + waveNameMarkers.back().duration);
            waveNameMarkers.append(time, name, b.step.span, true, true, 0);
        }
    } else {
        std::int64_t time = b.curTime - 2 * b.step.span - intTime;
        if (b.timeAxis->getPeriodsCount() > 0)
            time = std::max(time, b.timeAxis->getFirstRecordTime().span);
        if (!fileNameMarkers.empty())
            time = std::max(time, fileNameMarkers.back().startTime + fileNameMarkers.back().duration);
        fileNameMarkers.append(time, name, intTime, false, false, 0);
    }
    if (b.logOn) {
        const auto& list = isWave ? waveNameMarkers : fileNameMarkers;
        const std::wstring t = list.empty() ? L"-1" : std::to_wstring(list.back().startTime);
        parser_.logText(FormatArgs(isWave ? textWaveNameMarker : textFileNameMarker, t, name), b.recordPos);
    }
    b.consumed += 2 * n;
    return Next::Tail;
}

namespace {

std::string trimmedText(std::string t) {
    auto blank = [](char c) { return c == '\0' || c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!t.empty() && blank(t.back()))
        t.pop_back();
    std::size_t i = 0;
    while (i < t.size() && blank(t[i]))
        ++i;
    return t.substr(i);
}

}  // namespace

LoggerBodyReader::Next LoggerBodyReader::commentMarker(Body& b) {
    const std::int64_t n = b.word & 0xFF;
    if (n < 2)
        throw InvalidFileFormatException(0, static_cast<int>(n), 2, -1);
    if (b.leftFrom(b.recordPos) < 2 * n) {
        leave(b, truncated);
        return Next::Leave;
    }
    std::string text(static_cast<std::size_t>(2 * n - 4), '\0');
    std::uint16_t last = 0;
    const bool ok = b.read(text.data(), 2 * n - 4) && b.readWord(last);
    if (!ok && b.in.eof()) {
        leave(b, truncated);
        return Next::Leave;
    }
    const std::wstring name = AnsiToWide(trimmedText(std::move(text)));
    if (b.logOn)
        parser_.logText(FormatArgs(textCommentMarker, name), b.recordPos);
    if (!ok)
        return Next::Tail;
    splitPeriod(b, DateTimeSpan(), b.pos);
    comments.emplace(std::make_pair(b.curTime, b.curTime + b.step.span - 1), name);
    b.consumed += 2 * n;
    return Next::Tail;
}

LoggerBodyReader::Next LoggerBodyReader::alarmMarker(Body& b) {
    const std::int64_t n = b.word & 0xFF;
    if (n < 6 || n == 7 || n == 8)
        throw InvalidFileFormatException(0, static_cast<int>(n), n < 6 ? 6 : 9, -1);
    if (b.leftFrom(b.recordPos) < 2 * n) {
        leave(b, truncated);
        return Next::Leave;
    }
    std::uint16_t bits[4] = {};
    bool ok = true;
    for (std::uint16_t& w : bits)
        ok = ok && b.readWord(w);
    std::optional<std::uint16_t> valueMask;
    std::optional<std::uint32_t> value;
    if (ok && n > 6) {
        std::uint16_t m = 0, lo = 0, hi = 0;
        ok = b.readWord(m) && b.readWord(lo) && b.readWord(hi);
        valueMask = m;
        value = lo | (static_cast<std::uint32_t>(hi) << 16);
        if (ok && n > 9)
            b.seek(b.pos + 2 * n - 18);
    }
    std::uint16_t last = 0;
    ok = ok && b.readWord(last);
    const auto [pulseBits, stateBits, smsBits, mailBits] = bits;
    if (b.logOn)
        parser_.logText(FormatArgs(textAlarmMarker, {hexWord(pulseBits, 4), hexWord(stateBits, 4),
                                                     hexWord(smsBits, 4), hexWord(mailBits, 4)}),
                        b.recordPos);
    if (!ok) {
        if (b.in.eof()) {
            leave(b, truncated);
            return Next::Leave;
        }
        return Next::Tail;
    }
    splitPeriod(b, DateTimeSpan(), b.pos);
    const std::int64_t start = b.curTime;
    const std::int64_t end = b.curTime + b.step.span - 1;
    const std::size_t count = std::min<std::size_t>(alarmDefinitions.size(), 16);
    auto point = [&](std::int32_t m, const std::wstring& name) {
        MarkerInfo* added = markers.addTransition(m, m, start, true);
        markers.addTransition(m, m, end, false);
        if (added) {
            added->pointMarker = true;
            if (!name.empty())
                added->markerName = name;
        }
        return added;
    };
    for (std::size_t i = 1; i <= count; ++i) {
        const auto bit = static_cast<std::uint16_t>(1u << (i - 1));
        const MarkerDefinition& def = alarmDefinitions[i - 1];
        const auto m = static_cast<std::int32_t>(0x300 | i);
        MarkerInfo* added = nullptr;
        if (def.pulse) {
            if (pulseBits & bit)
                added = point(m, {});
            if (valueMask && value && (pulseBits & *valueMask) != 0)
                alarmValues[m].emplace_back(end, *value);
        } else {
            const bool on = (stateBits & bit) != 0;
            added = markers.addTransition(m, m, on ? start : start - 1, on);
        }
        if (added && !def.name.empty())
            added->markerName = def.name;
        if (smsBits & bit)
            point(static_cast<std::int32_t>(0x400 | i),
                  def.name.empty() ? std::wstring() : FormatArgs(textSmsFor, def.name));
        if (mailBits & bit)
            point(static_cast<std::int32_t>(0x500 | i),
                  def.name.empty() ? std::wstring() : FormatArgs(textMailFor, def.name));
    }
    b.consumed += 2 * n;
    return Next::Tail;
}
