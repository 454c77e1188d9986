// Block markers (0xC7) of the logger body and the readers of their payloads, and variable-length
// (framed) data records.
#include <algorithm>
#include <cwchar>

#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/base/TextConv.hpp"
#include "core/engine/Sequence.hpp"
#include "core/results/Results.hpp"
#include "core/types/MeasureInfo.hpp"
#include "core/types/SettingsInfo.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/SystemCheckFilePos.hpp"
#include "parsers/UnitFileParser.hpp"
#include "parsers/UnitFileParser_GPSSeqConvFunc.hpp"

using namespace loggerbody;

namespace {

bool readWords(std::istream& in, std::uint16_t* out, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint8_t b[2];
        if (!in.read(reinterpret_cast<char*>(b), 2))
            return false;
        out[i] = static_cast<std::uint16_t>(b[0] | (b[1] << 8));
    }
    return true;
}

bool readU32(std::istream& in, std::uint32_t& v) {
    std::uint16_t w[2];
    if (!readWords(in, w, 2))
        return false;
    v = w[0] | (static_cast<std::uint32_t>(w[1]) << 16);
    return true;
}

std::string trimmed(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    std::string t = s;
    t.erase(std::find(t.begin(), t.end(), '\0'), t.end());
    const auto b = t.find_first_not_of(ws);
    if (b == std::string::npos)
        return {};
    return t.substr(b, t.find_last_not_of(ws) - b + 1);
}

constexpr std::uint32_t framedRecordsFeature = 8;

}  // namespace

void LoggerBodyReader::readSystemCheckBlock(std::istream& in, std::uint16_t, SystemCheckParams& out,
                                            std::int64_t& payloadPos) {
    payloadPos = static_cast<std::int64_t>(in.tellg());
    std::uint16_t w[9] = {};
    readWords(in, w, 9);
    if (w[0] == 4)
        out.type = 4;
    out.dt = DateTime(w[1], w[2]);
    out.result = w[3] != 0;
    out.factor = Db100::fromRaw(static_cast<std::int16_t>(w[4]));
    out.level = Db100::fromRaw(static_cast<std::int16_t>(w[5]));
    out.preBackground = Db100::fromRaw(static_cast<std::int16_t>(w[6]) * 10);
    out.postBackground = Db100::fromRaw(static_cast<std::int16_t>(w[7]) * 10);
    out.assigned = w[8] != 0;
}

bool LoggerBodyReader::readUserMarkerBlock(std::istream& in, std::uint16_t words, UserMarkerRecord& out) {
    std::uint16_t w[2];
    if (!readWords(in, w, 2))
        return false;
    out.number = w[0];
    out.kind = w[1];
    out.name.clear();
    if (out.kind != 2) {
        std::uint16_t n = 0;
        if (!readWords(in, &n, 1))
            return false;
        // The name cannot be longer than the block.
        if (2 * std::size_t{n} > 2 * std::size_t{words})
            return false;
        std::string text(2 * std::size_t{n}, '\0');
        if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
            return false;
        out.name = trimmed(text);
    }
    if (out.kind == 3) {
        std::uint16_t d = 0;
        std::uint32_t s = 0;
        if (!readWords(in, &d, 1) || !readU32(in, s))
            return false;
        DateTime start;
        start.SetPacked(d, s);
        out.start = start;
        if (!readWords(in, &d, 1) || !readU32(in, s))
            return false;
        DateTime end;
        end.SetPacked(d, s);
        out.end = end;
    }
    return !in.eof();
}

bool LoggerBodyReader::readMeteoBlockMasks(std::istream& in, std::uint16_t words, std::uint32_t& present,
                                           std::uint32_t& undefined, std::uint16_t& firstWord) {
    static constexpr std::uint32_t bits[8] = {0x800, 0x1, 0x2, 0x4, 0x40, 0x8, 0x10, 0x20};
    present = undefined = 0;
    if (words < 8)
        return false;
    std::uint16_t w[8];
    if (!readWords(in, w, 8))
        return false;
    for (int i = 0; i < 8; ++i) {
        present |= bits[i];
        if (w[i] == undefinedWord)
            undefined |= bits[i];
    }
    firstWord = w[0];
    return true;
}

bool LoggerBodyReader::readRainHailBlock(std::istream& in, std::uint16_t words,
                                         std::optional<DateTimeSpan>& rain,
                                         std::optional<DateTimeSpan>& hail) {
    auto part = [&](std::optional<DateTimeSpan>& out) {
        std::uint16_t w = 0;
        std::uint32_t v = 0, s = 0;
        if (!readWords(in, &w, 1) || !readU32(in, v) || !readU32(in, s))
            return false;
        if (s > 0)
            out = DateTimeSpan(static_cast<std::int64_t>(s) * 1000);
        return true;
    };
    if (words < 5 || !part(rain))
        return false;
    if (words < 10)
        return true;
    return part(hail);
}

bool LoggerBodyReader::skipBlock(std::istream& in, std::uint16_t words) {
    in.seekg(2 * static_cast<std::streamoff>(words), std::ios_base::cur);
    return in.good();
}

bool LoggerBodyReader::readKurtosisBlock(std::istream& in, std::uint16_t words, std::int64_t recordTime,
                                         std::vector<BlockRef>& list) {
    if (words < 1)
        return false;
    const std::int64_t pos = static_cast<std::int64_t>(in.tellg());
    std::uint16_t w = 0;
    if (!readWords(in, &w, 1))
        return false;
    const auto& period = parser_.measureInfo->kurtosisPeriod;
    if (w != undefinedWord && period && period->span > 0)
        list.push_back(BlockRef{recordTime - period->span, period->span, pos});
    return !in.eof();
}

bool LoggerBodyReader::readFramedRecord(std::istream& in, std::uint16_t recordLength, std::int64_t logPos,
                                        std::vector<std::uint8_t>& buf, std::int64_t& recNo,
                                        std::int64_t start, std::int64_t end, LoggerMarkerSets& sets) {
    UnitFileParser& p = parser_;
    if ((p.settings->features & framedRecordsFeature) == 0)
        return false;
    const std::size_t size = buf.size();
    if (size < 2)
        throw InvalidFileFormatException(0, static_cast<int>(size), 2, -1);
    if (!in.read(reinterpret_cast<char*>(buf.data()), 2))
        return false;
    std::size_t header = 2;
    const std::uint32_t stated = p.state.framedHeaderBytes.value_or(2);
    std::int32_t length = buf[0];
    if (buf[0] == 0) {
        if (size < 4 || stated != 4)
            throw InvalidFileFormatException(0, static_cast<int>(size), 4, -1);
        if (!in.read(reinterpret_cast<char*>(buf.data() + 2), 2))
            return false;
        header = 4;
        length = static_cast<std::int16_t>(buf[2] | (buf[3] << 8));
    } else if (stated != 2) {
        throw InvalidFileFormatException(0, static_cast<int>(header), static_cast<int>(stated), -1);
    }
    if (length != recordLength)
        throw InvalidFileFormatException(0, length, recordLength, -1);
    // The trailer must fit behind the header.
    if (size < 2 * header)
        throw InvalidFileFormatException(0, static_cast<int>(size), static_cast<int>(2 * header), -1);
    if (!in.read(reinterpret_cast<char*>(buf.data() + header), static_cast<std::streamsize>(size - header)))
        return false;
    if (buf[size - 1] != 0xCE || buf[size - 2] != buf[0])
        throw InvalidFileFormatException(0, -1, -1, -1);
    if (!in.good())
        return true;
    indexMissingWords(loggerMissing, recNo, buf.data(), static_cast<std::int32_t>(size),
                      static_cast<std::int32_t>(header / 2), static_cast<std::int32_t>(header / 2));
    decodeLoggerRecord(buf.data() + header, static_cast<std::uint32_t>(size - 2 * header), recNo, start, end,
                       sets);
    ++recNo;
    if (p.state.logger && p.state.logLevel > 1)
        p.logText(FormatArgs(textRecordFound, std::to_wstring(recNo)), logPos);
    return true;
}

LoggerBodyReader::Next LoggerBodyReader::blockMarker(Body& b) {
    UnitFileParser& p = parser_;
    const auto id = static_cast<std::uint8_t>(b.word & 0xFF);
    std::uint16_t length = 0;
    if (!b.readWord(length)) {
        if (b.logOn)
            p.logText(FormatArgs(textBlockMarker, hexWord(id, 2), L"EOF"), b.recordPos);
        leave(b, truncated);
        return Next::Leave;
    }
    if (b.logOn)
        p.logText(FormatArgs(textBlockMarker, hexWord(id, 2), std::to_wstring(length)), b.recordPos);
    if (length < 4)
        throw InvalidFileFormatException(0, length, 4, -1);
    const std::int64_t end = b.recordPos + 2 * std::int64_t{length};
    if (end > b.limit) {
        // The block claims more than the file holds: nothing of it is read.
        leave(b, truncated);
        return Next::Leave;
    }
    splitPeriod(b, DateTimeSpan(), b.pos);
    const auto words = static_cast<std::uint16_t>(length - 4);
    const std::int64_t payload = b.recordPos + 4;
    const DateTimeSpan d = std::max(DateTimeSpan(1000), b.step);
    bool ok = true;
    switch (id) {
        case 0: {
            static const SeqCommon none;
            const SeqCommon* target = b.timeAxis->getPeriodsCount() > 0 ? b.timeAxis : b.srAxis;
            readMergedLoggerMarker(b.in, words, mergedPeriods, target ? *target : none);
            partStartTime = b.curTime;
            if (!srCycleOffset)
                srCycleOffset = 0;
            if (srRenumberPending) {
                srCycleOffset = srCurrent ? static_cast<std::int64_t>(srCurrent->cycleNo)
                                          : static_cast<std::int64_t>(srCycles.size()) + *srCycleOffset;
                srRenumberPending = false;
            }
            break;
        }
        case 1:
            ok = systemCheckBlock(b, words);
            break;
        case 2:
            ok = userMarkerBlock(b, words);
            break;
        case 4: {
            std::uint32_t present = 0, missing = 0;
            std::uint16_t first = 0;
            ok = readMeteoBlockMasks(b.in, words, present, missing, first) && !b.in.eof();
            if (ok) {
                if (p.state.meteoMask == 0)
                    p.state.meteoMask = present;
                p.state.meteoRecordBytes =
                    std::max<std::uint32_t>(p.state.meteoRecordBytes, 2u * length - 8u);
                p.state.meteoMissingMask |= missing;
                meteoRefs.push_back(BlockRef{std::max<std::int64_t>(1, b.curTime - d.span), d.span, payload});
            }
            break;
        }
        case 5: {
            std::optional<DateTimeSpan> rain, hail;
            ok = readRainHailBlock(b.in, words, rain, hail) && !b.in.eof();
            if (ok) {
                auto place = [&](const std::optional<DateTimeSpan>& r, std::vector<BlockRef>& refs,
                                 std::vector<BlockRef>& refs2, std::int64_t pos) {
                    if (!r)
                        return;
                    const std::int64_t len = std::max(r->span, d.span);
                    std::int64_t start = b.curTime - len;
                    if (!refs.empty()) {
                        const std::int64_t lastEnd = refs.back().startTime + refs.back().length;
                        if (start < lastEnd)
                            return;
                        if (start - r->span < lastEnd)
                            start = lastEnd;
                    }
                    const BlockRef ref{std::max<std::int64_t>(1, start), len, pos};
                    refs.push_back(ref);
                    refs2.push_back(ref);
                };
                place(rain, rainRefs, rainRefs2, payload);
                place(hail, hailRefs, hailRefs2, b.recordPos + 14);
            }
            break;
        }
        case 3:
            ok = gpsBlock(b, words, payload);
            break;
        case 6:
            ok = skipBlock(b.in, words);
            break;
        case 7:
        case 8:
            break;
        case 9:
            ok = readKurtosisBlock(b.in, words, b.curTime, kurtosisRefs);
            break;
        default:
            unknownBlocks.insert(b.word);
            break;
    }
    if (!ok) {
        b.in.clear();
        b.seek(b.recordPos);
        leave(b, stoppedInData);
        return Next::Leave;
    }
    b.in.clear();
    b.seek(end);
    b.curPeriod = SeqPeriod(DateTimeSpan(b.curTime), b.step, b.recNo, end);
    b.consumed += 2 * std::int64_t{length};
    return Next::Tail;
}

void LoggerBodyReader::readMergedLoggerMarker(std::istream& in, std::uint16_t words,
                                              std::vector<std::pair<SeqPeriod, MergedResult>>& periods,
                                              const SeqCommon& axis) {
    const std::int64_t at = static_cast<std::int64_t>(in.tellg());
    std::uint16_t kind = 0, n = 0;
    if (!readWords(in, &kind, 1) || kind != 0)
        return;
    // The name must lie inside the block; the caller steps over the block whatever is read here.
    if (!readWords(in, &n, 1) || 2 + std::int64_t{n} + 4 > std::int64_t{words})
        return;
    std::string raw(2 * std::size_t{n}, '\0');
    std::uint8_t e8[8];
    if (!in.read(raw.data(), static_cast<std::streamsize>(raw.size())) ||
        !in.read(reinterpret_cast<char*>(e8), 8))
        return;
    std::wstring name = AnsiToWide(raw);
    const auto blank = [](wchar_t c) { return c == L'\0' || c == L' ' || (c >= L'\t' && c <= L'\r'); };
    while (!name.empty() && blank(name.back()))
        name.pop_back();
    name.erase(0, static_cast<std::size_t>(std::find_if_not(name.begin(), name.end(), blank) - name.begin()));
    std::uint64_t u = 0;
    for (int i = 7; i >= 0; --i)
        u = (u << 8) | e8[i];
    const std::int64_t e = (static_cast<std::int64_t>(u) / 1000) * 1000;
    // A negative elapsed time, or one beyond any recording, is damage: it names no part (its sums
    // with the axis' times would overflow).
    constexpr std::int64_t longestPart = std::int64_t{100} * 366 * 24 * 3600 * 1000;
    if (e < 0 || e > longestPart)
        return;

    SeqPeriod p(DateTimeSpan(1), DateTimeSpan(e), 0, 1, 0, DateTimeSpan());
    const auto& list = axis.getPeriods();
    if (!list.empty()) {
        p.firstRec = static_cast<std::int64_t>(periods.size());
        if (axis.getRecsCount() < 1) {
            p.startTime = axis.getDuration() + DateTimeSpan(1);
            if (!srCycles.empty())
                p.startTime += DateTimeSpan(srCycles.back().endTime() - 1);
        } else {
            const std::int64_t t = list.front().startTime.span + axis.getDuration().span;
            const std::int64_t before = e < 1 ? 1 : t - e;
            p.startTime = DateTimeSpan(std::max(list.front().startTime.span, before));
        }
    }
    if (!periods.empty()) {
        const DateTimeSpan end = periods.back().first.getLastTime();
        if (p.startTime <= end)
            p.startTime = end + DateTimeSpan(1);
    }
    periods.emplace_back(p, MergedResult{name, DateTimeSpan(e)});
    if (parser_.state.logger)
        parser_.logText(L"Merged logger marker (name = " + name + L", elapsed time = " +
                            DateTimeSpan(e).Format(DateTimeSpan::HMS, 0) + L")",
                        at);
}

namespace {

constexpr std::int64_t gpsLongestStep = 20000;  // ms
constexpr std::int64_t gpsLeastSpacing = 1000;  // ms between one GPS record's end and the next one's time
constexpr std::uint16_t systemCheckWords = 9;
constexpr std::int32_t userMarkerBase = 0x600;

}  // namespace

void LoggerBodyReader::startGps(const Body& b) {
    if (gpsStarted_)
        return;
    gpsStarted_ = true;
    lastGpsPos_.reset();
    gpsAxis.reset();
    gpsFieldMask = 0;
    gpsRecordBytes = 0;
    auto& list = parser_.results->gpsSequences;
    if (b.append && !list.empty()) {
        auto& seq = list.back();
        gpsAxis = *seq.getSeqCommon();
        gpsFieldMask = seq.getInfo()->mask;
        gpsRecordBytes = seq.getDataAccess() ? seq.getDataAccess()->getRecordSize() : 0;
    }
}

bool LoggerBodyReader::gpsBlock(Body& b, std::uint16_t words, std::int64_t payload) {
    startGps(b);
    std::vector<std::uint16_t> w(words);
    if (!readWords(b.in, w.data(), words) || !b.in.good())
        return false;
    GPSResults fix;
    if (!DecodeGPSRecord(w.data(), w.size(), fix))
        return false;

    std::int64_t t = b.curTime;
    if (!srCycles.empty())
        t = std::max(t, srCycles.back().endTime());
    const std::uint32_t bytes = 2u * words;
    if (gpsAxis.getRecsCount() < 1) {
        const SeqPeriod p =
            t > 1 ? SeqPeriod(DateTimeSpan(t - std::min(t - 1, gpsLongestStep)),
                              DateTimeSpan(std::min(t - 1, gpsLongestStep)), 0, 1, payload, DateTimeSpan())
                  : SeqPeriod(DateTimeSpan(t), b.step, 0, 1, payload, DateTimeSpan());
        gpsAxis.appendPeriod(p, 0);
    } else {
        const std::int64_t last = gpsAxis.getRecordEndTime(gpsAxis.getRecsCount() - 1).span;
        t = std::max(t, last + 1 + std::max(gpsLeastSpacing, b.step.span));
        const std::int64_t gs = std::min(t - last - 1, gpsLongestStep);
        if (lastGpsPos_ && payload == *lastGpsPos_ + gpsRecordBytes + 8) {
            // Straight after the previous fix in the file: one record, holding the newer fix when
            // that one is usable.
            if (fix.isValidFix()) {
                SeqPeriod lastPeriod = gpsAxis.getPeriods().back();
                gpsAxis.removeLastPeriod();
                lastPeriod.startOfs = payload;
                gpsAxis.addPeriod(lastPeriod);
            }
        } else {
            gpsAxis.appendWithGap(SeqPeriod(DateTimeSpan(t - gs), DateTimeSpan(gs), gpsAxis.getRecsCount(), 1,
                                            payload, DateTimeSpan()));
        }
    }
    lastGpsPos_ = payload;
    gpsFieldMask |= fix.gpsResultsMask;
    gpsRecordBytes = std::max(gpsRecordBytes, bytes);
    return true;
}

bool LoggerBodyReader::systemCheckBlock(Body& b, std::uint16_t words) {
    // The record is read from the file again later, whole: a shorter block would lend it the bytes
    // of whatever follows.
    if (words < systemCheckWords)
        return false;
    SystemCheckParams params;
    std::int64_t at = 0;
    readSystemCheckBlock(b.in, words, params, at);
    if (b.in.eof())
        return false;
    if (!b.in.good())
        return true;
    setSystemCheckFilePos(params, at);
    RangeList& ranges = params.result ? sysCheckPassRanges : sysCheckFailRanges;
    auto& list = params.result ? sysCheckPassParams : sysCheckFailParams;
    const std::int64_t t = (params.dt - parser_.measureInfo->measureDateTime).span;
    std::int64_t start = std::max<std::int64_t>(0, t - b.step.span) + 1;
    if (!ranges.empty())
        start = std::max(start, ranges.back() + 1);
    ranges.push_back(start);
    ranges.push_back(start + b.step.span - 1);
    list.push_back(params);
    return true;
}

bool LoggerBodyReader::userMarkerBlock(Body& b, std::uint16_t words) {
    UserMarkerRecord rec;
    if (!readUserMarkerBlock(b.in, words, rec))
        return false;
    if (!b.in.good())
        return true;
    userMarkers.push_back(rec);

    std::int64_t T = b.timeAxis->getDuration().span;
    std::int64_t t1 = b.curPeriod.getTime(b.recNo).span;
    std::int64_t t2 = b.curPeriod.getEndTime(b.recNo).span;
    auto widen = [&](const SRCycle& c) {
        const std::int64_t e = c.startTime + c.duration.span - 1;
        T = std::max(T, e);
        t1 = std::max(t1, c.startTime);
        t2 = std::max(t2, e);
    };
    if (!srCycles.empty())
        widen(srCycles.back());
    if (srCurrent)
        widen(*srCurrent);
    if (rec.kind == 3 && rec.start && rec.end) {
        const DateTime& ref = parser_.measureInfo->measureDateTime;
        t1 = (*rec.start - ref).span;
        t2 = std::max(t1, std::min((*rec.end - ref).span, T));
    }
    if (rec.kind == 2 && rec.number == 0) {
        markers.closeOpenMarkers(T);
        return true;
    }
    const std::int32_t m = userMarkerBase | (rec.number & 0xFF);
    MarkerInfo* added = nullptr;
    switch (rec.kind) {
        case 0:
            added = markers.addTransition(m, m, t1, true);
            markers.addTransition(m, m, t2, false);
            if (added)
                added->pointMarker = true;
            break;
        case 3:
            markers.addTransition(m, m, t1, true);
            added = markers.addTransition(m, m, t2, false);
            break;
        default: {
            const bool on = rec.kind == 1;
            added = markers.addTransition(m, m, on ? t1 : t2, on);
            break;
        }
    }
    if (added) {
        if (!rec.name.empty())
            added->markerName = AnsiToWide(rec.name);
        added->flags |= 1;
    }
    return true;
}
