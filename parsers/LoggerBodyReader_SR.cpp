// Summary-results blocks (0xC3) of the logger body and the cycles they form.
#include <cwchar>

#include "core/base/ParserException.hpp"
#include "core/base/ResString.hpp"
#include "core/types/MeasureInfo.hpp"
#include "parsers/LoggerBodyReader_Body.hpp"
#include "parsers/MemoryStream.hpp"
#include "parsers/UnitFileParser.hpp"

using namespace loggerbody;

namespace {

// Clears the parser's in-block flag however the block's records end.
struct InBlock {
    explicit InBlock(UnitFileParser& p) : p(p) { p.inSRBlock = true; }
    ~InBlock() { p.inSRBlock = false; }
    UnitFileParser& p;
};

}  // namespace

void LoggerBodyReader::commitCycle(Body& b) {
    SRCycle& c = *srCurrent;
    if (!srCycles.empty())
        c.startTime = std::max(c.startTime, srCycles.back().endTime());
    c.recNo = srRecNo;
    srCycles.push_back(c);
    if (b.logOn)
        parser_.logText(L"SR recs = " + std::to_wstring(srCycles.size()), b.recordPos);
    collectSRMarkerRanges(srRecNo, c.startTime, c.startTime + c.duration.span - 1, srMarkerSets);
    srCycleMeters.clear();
    ++srRecNo;
}

void LoggerBodyReader::startCycle(Body& b) {
    if (srCurrent && !srCurrent->records.empty())
        commitCycle(b);
    SRCycle next;
    if (!srCycles.empty()) {
        next.cycleNo = srCycles.back().cycleNo + 1;
        next.startTime = srCycles.back().endTime();
    }
    srCurrent = next;
}

LoggerBodyReader::Next LoggerBodyReader::srBlock(Body& b) {
    UnitFileParser& p = parser_;
    b.isSR = true;
    std::uint16_t len = b.word & 0xFF;
    const bool longForm = len == 0;
    std::int64_t payloadSize = 0;
    if (longForm) {
        if (!b.readWord(len)) {
            leave(b, srAborted);
            return Next::Leave;
        }
        if (len < 4)
            throw InvalidFileFormatException(0, len, 4, -1);
        payloadSize = 2 * std::int64_t{len} - 8;
    } else {
        if (len < 2)
            throw InvalidFileFormatException(0, len, 2, -1);
        payloadSize = 2 * std::int64_t{len} - 4;
    }
    if (b.logOn)
        p.logText(FormatArgs(textSRMarker, std::to_wstring(2 * std::int64_t{len})), b.recordPos);
    if (b.recordPos + 2 * std::int64_t{len} > b.limit) {
        leave(b, srAborted);  // the block claims more than the body holds
        return Next::Leave;
    }
    p.srPayloadPos = b.pos;
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(payloadSize));
    bool read = b.read(payload.data(), payloadSize);
    if (read && longForm)
        read = b.readWord(len);
    std::uint16_t trailer = 0;
    if (read)
        read = b.readWord(trailer);
    if (!read) {
        leave(b, srAborted);
        return Next::Leave;
    }

    bool seenFirst = false;
    std::vector<SRRecordRef> refs;
    try {
        MemoryStream mem(payload);
        InBlock guard(p);
        while (mem.good()) {
            std::uint16_t id = 0, raw = 0, words = 0;
            if (!p.readRecordHeader(mem, id, &raw, &words))
                throw InvalidFileFormatException(0, -1, -1, -1);
            if (id == 0xFF && raw == 0xFF)
                break;
            if (mem.eof())
                throw ParserException(4, "Unexpected end of file.");
            if (srFirstRecordId < 0)
                srFirstRecordId = id;
            if (!seenFirst && id == srFirstRecordId) {
                seenFirst = true;
                startCycle(b);
            }
            const std::int64_t recStart = static_cast<std::int64_t>(mem.tellg());
            srCycleLength.reset();
            srRecordKeys.clear();
            srRecordAttributes.clear();
            srRecordStart.reset();
            p.dispatchRecord(mem, id, words);
            if (mem.fail())
                throw InvalidFileFormatException(0, -1, -1, -1);
            const std::int64_t after = mem.eof() ? payloadSize : static_cast<std::int64_t>(mem.tellg());
            if (keepSRRecordRef(id)) {
                SRRecordRef ref;
                ref.key = srRecordKey(id);
                ref.filePos = srRecordFilePos(id, p.srPayloadPos + recStart);
                ref.words = srRecordLengthOpen(id) ? 0xFFFF : words;
                ref.bytes = static_cast<std::int32_t>(((after - recStart) % 65536) +
                                                      ((p.srPayloadPos + recStart - ref.filePos) % 65536));
                ref.keys = srRecordKeys;
                ref.attributes = srRecordAttributes;
                refs.push_back(std::move(ref));
            }
            if (srRecordStart && srCurrent) {
                if (*srRecordStart + 1 != srCurrent->startTime && b.logOn) {
                    p.logText(L"SR cycle divergence (startTime = " + std::to_wstring(srCurrent->startTime) +
                                  L", srRecStartTime = " + std::to_wstring(*srRecordStart) + L")",
                              b.recordPos);
                }
                srCurrent->startTime = *srRecordStart + 1;
            }
            if (srCycleLength && srCurrent) {
                srCurrent->duration = *srCycleLength + pauseAccum;
                pauseAccum = DateTimeSpan();
                std::int64_t div = (srRecNo + 1) - static_cast<std::int64_t>(srCurrent->cycleNo);
                if (srCycleOffset)
                    div += *srCycleOffset;
                if (div != 0 && !srRecordStart) {
                    if (b.logOn)
                        p.logText(L"SR cycle divergence (srRecNo = " + std::to_wstring(srRecNo) +
                                      L", cycle = " + std::to_wstring(srCurrent->cycleNo) + L")",
                                  b.recordPos);
                    if (div > 100)
                        throw InvalidFileFormatException(0, -1, -1, -1);
                    srCurrent->startTime += div * srCurrent->duration.span;
                    srCurrent->cycleNo = static_cast<std::uint32_t>(srCurrent->cycleNo + div);
                }
            }
            if (mem.eof())
                break;
        }
    } catch (const std::exception&) {
        leave(b, srAborted);
        return Next::Leave;
    }

    if (srCurrent)
        srCurrent->records.insert(srCurrent->records.end(), refs.begin(), refs.end());
    else if (!srCycles.empty())
        srCycles.back().records.insert(srCycles.back().records.end(), refs.begin(), refs.end());

    if (b.prevWasSR && !seenFirst) {
        b.curPeriod.startOfs = b.pos;
    } else {
        splitPeriod(b, DateTimeSpan(), b.pos);
        if (srCurrent && srCurrent->duration.span < 1) {
            const MeasureInfo& m = *p.measureInfo;
            DateTimeSpan d = m.intTimeInfo.intTime;
            if (m.deviceFunction == 8 && b.timeAxis->getPeriodsCount() > 0) {
                // The time since the last part of a merged logger began.
                std::int64_t span = b.curTime - 1;
                if (!mergedPeriods.empty())
                    span -= mergedPeriods.back().first.getEndWithBreak().span - 1;
                d = DateTimeSpan(std::max<std::int64_t>(0, span));
                pauseAccum = DateTimeSpan();
            }
            srCurrent->duration = d.span >= 1 ? d : DateTimeSpan(b.curTime - 1);
            srCurrent->startTime = srCycles.empty() ? 1 : srCycles.back().endTime();
        }
    }
    if (len < 1)
        throw InvalidFileFormatException(0, len, 1, -1);
    b.consumed += 2 * std::int64_t{len};
    return Next::Tail;
}
