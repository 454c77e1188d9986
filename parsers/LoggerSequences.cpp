#include "parsers/LoggerSequences.hpp"

#include <algorithm>

#include "core/base/TextConv.hpp"
#include "core/types/ChannelInfo.hpp"
#include "core/types/ProfileInfo.hpp"

namespace {

// Level kinds that stand for each other in pairs, and kinds that never join.
constexpr std::int32_t pairedA1 = 130, pairedA2 = 213;
constexpr std::int32_t pairedB1 = 131, pairedB2 = 214;
constexpr std::int32_t neverJoin1 = 279, neverJoin2 = 16453;

bool isPairedOrLoneKind(std::int32_t t) {
    return t == pairedA1 || t == pairedA2 || t == pairedB1 || t == pairedB2 || t == neverJoin1 ||
           t == neverJoin2;
}

bool isPartner(std::int32_t existing, std::int32_t block) {
    if (existing == pairedA1 || existing == pairedA2)
        return block == pairedA1 || block == pairedA2;
    if (existing == pairedB1 || existing == pairedB2)
        return block == pairedB1 || block == pairedB2;
    return false;
}

}  // namespace

bool matchesExistingSequence(const SeqInfo& existing, const SeqInfo& block) {
    const std::int32_t d = block.resultType.simple_type;
    if (!isPairedOrLoneKind(d))
        return existing == block;
    if (!isPartner(existing.resultType.simple_type, d))
        return false;
    // The block as the existing sequence would name it.
    SeqInfo copy(block);
    copy.resultType = existing.resultType;
    copy.resFlags = existing.resFlags;
    copy.srcID = existing.srcID;
    // Channel and profile still count: a block never joins another channel's sequence.
    return existing == copy;
}

SeqKey makeSeqKey(const SeqInfo& info) {
    return {info.chan, info.prof, static_cast<std::int32_t>(info.resultType.simple_type)};
}

bool compareKeys(const SeqKey& a, const SeqKey& b) {
    return a < b;
}

bool isSameBlockKey(const BlockKey& a, const BlockKey& b) {
    return a.id == b.id && a.kind == b.kind;
}

void collectBlockKey(std::list<LoggerRecordEntry>& entries, const BlockKey& key) {
    if (!entries.empty())
        entries.back().keys.insert(key);
}

void appendRecordPeriod(SeqCommon& axis, DateTimeSpan tolerance, const FoundRecord& record,
                        std::uint32_t recordSize) {
    const std::vector<SeqPeriod>& periods = axis.getPeriods();
    DateTimeSpan start = record.start;
    if (!periods.empty()) {
        const SeqPeriod& last = periods.back();
        const DateTimeSpan end = last.getRecordsEnd();
        const std::int64_t distance = std::max(end.span - start.span, start.span - end.span);
        if (last.flags == 0 && last.breakTime.span == 0 && last.step == record.step &&
            distance < tolerance.span &&
            record.position == last.startOfs + last.recsCount * static_cast<std::int64_t>(recordSize))
            start = end;
    }
    axis.appendPeriod(SeqPeriod(start, record.step, axis.getRecsCount(), 1, record.position, DateTimeSpan(0)),
                      recordSize);
}

void addRecordSpan(TimeRange& range, const FoundRecord& record) {
    range.push_back(record.start);
    range.push_back(record.start + record.step - DateTimeSpan(1));
}

void addSpan(TimeRange& range, const std::pair<DateTimeSpan, DateTimeSpan>& span) {
    range.push_back(span.first);
    range.push_back(span.second);
}

const FoundRecord* closeRecordOverlap(const FoundRecord* previous, FoundRecord& next) {
    if (previous) {
        const DateTimeSpan end = previous->start + previous->step;
        if (next.start < end)
            next.start = end;
    }
    return &next;
}

bool isKurtosisSeqInfo(const SeqInfo& info) {
    const std::int32_t t = info.resultType.simple_type;
    return (t == 283 || t == 289) && !info.hasResFlag(SeqInfo::summaryResultsFlag);
}

bool axisHasNoGap(const SeqCommon& axis) {
    const std::vector<SeqPeriod>& periods = axis.getPeriods();
    for (std::size_t i = 0; i + 1 < periods.size(); ++i)
        if (periods[i].breakTime.span > 0)
            return false;
    return true;
}

std::optional<DateTimeSpan> markerEntryTime(const std::vector<RecordTime>& recordTimes, const SeqCommon& axis,
                                            DateTimeSpan intTime, const MarkerEntry& entry) {
    const auto found = std::find_if(recordTimes.begin(), recordTimes.end(),
                                    [&](const RecordTime& r) { return r.recordNo == entry.recordNo; });
    if (found != recordTimes.end())
        return found->time + found->offset;
    if (axisHasNoGap(axis) && intTime.span > 0)
        return DateTimeSpan(static_cast<std::int64_t>(entry.recordNo) * intTime.span);
    return std::nullopt;
}

bool needsRetimeToFirstAxis(const SeqInfo& info, const SeqCommon* axis, const SeqCommon* firstAxis) {
    static constexpr std::int32_t kinds[] = {130, 131, 213, 214, 279, 16453, 19, 174};
    const std::int32_t t = info.resultType.simple_type;
    return info.isTimeHistory() && std::find(std::begin(kinds), std::end(kinds), t) != std::end(kinds) &&
           axis != firstAxis;
}

void addNameIndexEntry(std::map<std::wstring, FileNameKey>& index,
                       const std::pair<const FileNameKey, std::string>& entry) {
    index.emplace(AnsiToWide(entry.second), entry.first);
}

ComplexResultType loggerResultTypeOfBit(const ProfileInfo& profile, const ChannelInfo& c, int bit) {
    static constexpr std::int32_t soundKinds[] = {1, 2, 3, 6, 19, 130, 131, 213, 214, 234};
    static constexpr std::int32_t vibrationKinds[] = {1, 42, 2, 4, 43};
    if (c.mode == ChannelInfo::acousticMode) {
        if (bit >= 0 && bit < static_cast<int>(std::size(soundKinds)))
            return ComplexResultType(soundKinds[bit], 0);
        return ComplexResultType();
    }
    if (bit < 0 || bit >= static_cast<int>(std::size(vibrationKinds)))
        return ComplexResultType();
    if (bit == 2 && profile.detector == 4 && isVibrationWeighting(profile.filter.filter))
        return ComplexResultType(122, 0);
    return ComplexResultType(vibrationKinds[bit], 0);
}

ComplexResultType spectrumResultTypeOfBit(const ChannelInfo& c, int kind, std::int32_t analysis) {
    switch (kind) {
        case 1:
            return ComplexResultType(1, analysis);
        case 2:
            return ComplexResultType(2, analysis);
        case 4:
            return ComplexResultType(3, analysis);
        case 8:
            return ComplexResultType(c.mode == ChannelInfo::acousticMode ? 6 : 4, analysis);
        default:
            return ComplexResultType(0, analysis);
    }
}
