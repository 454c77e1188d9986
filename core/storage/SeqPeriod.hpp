#pragma once
// One period of a sequence's time axis: a run of equally stepped records followed by an optional pause.

#include <algorithm>
#include <cstdint>

#include "core/base/DateTimeSpan.hpp"

class SeqPeriod {
public:
    // Flag bits. Bits other than these are carried along for the record readers.
    static constexpr std::uint8_t BreakFromCut = 0x01;  // the break stands for time that a cut removed
    static constexpr std::uint8_t GroupStart = 0x02;    // first period of a group
    static constexpr std::uint8_t GroupEnd = 0x04;      // last period of a group

    SeqPeriod() = default;
    SeqPeriod(DateTimeSpan startTime, DateTimeSpan step, std::int64_t firstRec, std::int64_t recsCount,
              std::int64_t startOfs, DateTimeSpan breakTime)
        : startTime(startTime),
          step(step),
          firstRec(firstRec),
          recsCount(recsCount),
          startOfs(startOfs),
          breakTime(breakTime) {}
    // A period whose record count is filled in later.
    SeqPeriod(DateTimeSpan startTime, DateTimeSpan step, std::int64_t firstRec, std::int64_t startOfs)
        : startTime(startTime), step(step), firstRec(firstRec), recsCount(-1), startOfs(startOfs) {}
    SeqPeriod(const SeqPeriod&) = default;
    SeqPeriod& operator=(const SeqPeriod&) = default;
    virtual ~SeqPeriod() = default;

    bool operator==(const SeqPeriod& o) const {
        return startTime == o.startTime && step == o.step && firstRec == o.firstRec &&
               recsCount == o.recsCount && startOfs == o.startOfs && breakTime == o.breakTime &&
               multiSeqFile == o.multiSeqFile && multiSeqRecSize == o.multiSeqRecSize && flags == o.flags;
    }

    DateTimeSpan getStartTime() const { return startTime; }
    DateTimeSpan getDuration() const { return step * recsCount; }
    DateTimeSpan getDurationWithBreak() const { return step * recsCount + breakTime; }
    // The instant after the last record's end, which is where the break begins.
    DateTimeSpan getRecordsEnd() const { return startTime + getDuration(); }
    // The instant after the break: where the next period starts.
    DateTimeSpan getEndWithBreak() const { return startTime + getDurationWithBreak(); }
    std::int64_t getLastIndex() const { return firstRec + recsCount - 1; }
    // Last instant of the last record; startTime for a period without records.
    DateTimeSpan getLastTime() const {
        return recsCount > 0 ? startTime + step * recsCount - DateTimeSpan(1) : startTime;
    }
    DateTimeSpan getLastRecordStart() const { return getTime(getLastIndex()); }

    bool contains(DateTimeSpan t) const { return startTime <= t && t < startTime + getDuration(); }
    bool containsWithBreak(DateTimeSpan t) const {
        return startTime <= t && t < startTime + getDurationWithBreak();
    }
    bool isInBreak(DateTimeSpan t) const {
        return startTime + getDuration() <= t && t < startTime + getDurationWithBreak();
    }
    bool containsIndex(std::int64_t i) const { return firstRec <= i && i < firstRec + recsCount; }

    // Truncates toward zero, so times less than one step before the start answer firstRec.
    std::int64_t getIndex(DateTimeSpan t) const {
        if (step.span < 1) {
            return firstRec;
        }
        return firstRec + (t - startTime).span / step.span;
    }
    DateTimeSpan getTime(std::int64_t i) const { return startTime + step * (i - firstRec); }
    DateTimeSpan getEndTime(std::int64_t i) const { return getTime(i) + step - DateTimeSpan(1); }
    DateTimeSpan getEndTimeAt(DateTimeSpan t) const { return getEndTime(getIndex(t)); }
    std::int64_t getRecordsFrom(std::int64_t i) const { return firstRec + recsCount - i; }
    std::int64_t getFilePos(std::int64_t i, std::uint32_t recSize) const {
        return (i - firstRec) * static_cast<std::int64_t>(recSize) + startOfs;
    }
    bool isRecordStart(DateTimeSpan t) const { return contains(t) && getTime(getIndex(t)) == t; }
    bool isRecordEnd(DateTimeSpan t) const { return contains(t) && getEndTime(getIndex(t)) == t; }

    std::uint8_t getFlags() const { return flags; }
    bool hasKnownRecsCount() const { return recsCount >= 0; }
    void markOpen() {
        recsCount = -1;
        breakTime = DateTimeSpan();
    }
    void setRecsCountAndBreak(std::int64_t n, DateTimeSpan b) {
        recsCount = n;
        breakTime = b;
    }
    // The last m records become pause; the period keeps its extent.
    std::int64_t takeRecords(std::int64_t n) {
        const std::int64_t m = std::min(n, recsCount);
        recsCount -= m;
        breakTime += step * m;
        return m;
    }
    // Moves the start back by whole steps (at most to time 1); firstRec is left for the caller to renumber.
    bool extendStart(DateTimeSpan d) {
        if (recsCount <= 0 || step.span < 1) {
            return false;
        }
        const std::int64_t usable = (startTime - d).span < 1 ? startTime.span - 1 : d.span;
        const std::int64_t n = usable / step.span;
        if (n < 1) {
            return false;
        }
        startTime -= step * n;
        recsCount += n;
        return true;
    }
    // Whether next continues this period without pause, with the same step and (for a record size of at
    // least 1) with its records right after this period's in the record file.
    bool canAppend(const SeqPeriod& next, std::uint32_t recSize) const {
        if (breakTime.span > 0 || next.step != step || next.startTime != startTime + getDurationWithBreak()) {
            return false;
        }
        return recSize < 1 || next.startOfs == getFilePos(getLastIndex() + 1, recSize);
    }

    DateTimeSpan startTime;
    DateTimeSpan step;
    std::int64_t firstRec = 0;
    std::int64_t recsCount = 0;  // -1 while not yet known
    std::int64_t startOfs = 0;   // byte position of the first record in the record file
    DateTimeSpan breakTime;
    std::int32_t multiSeqFile = 0;
    std::int32_t multiSeqRecSize = 0;
    std::uint8_t flags = 0;
};
