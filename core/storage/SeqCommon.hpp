#pragma once
// The time axis of a sequence: an ordered list of periods on the sequence's own millisecond clock, which
// starts at time 1. It answers which record lies at a time, when a record starts and ends, which records
// cover a time range and where a record lies in the record file.
//
// Kept by the building operations:
//  1. periods are in ascending start order; each starts where the one before ends, break included;
//  2. periods[0].firstRec = 0 and each period's firstRec continues the one before; recsCount is their sum;
//  3. the first period starts at time 1 (a gap before the first record is a leading period without records);
//  4. duration = last period's end, break included, - 1;
//  5. minStep and maxStep are the extremes of step over the periods that hold records.
// Look-ups answer -1 for no record, no period and no time.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqPeriod.hpp"

class SeqCommon {
public:
    SeqCommon() { reset(); }
    SeqCommon(const SeqCommon&) = default;
    SeqCommon& operator=(const SeqCommon&) = default;
    virtual ~SeqCommon() = default;

    bool operator==(const SeqCommon& o) const {
        return recsCount == o.recsCount && duration == o.duration && periods == o.periods &&
               minStep == o.minStep && maxStep == o.maxStep && scalingFactor == o.scalingFactor;
    }

    void reset();

    std::int64_t getRecsCount() const { return recsCount; }
    DateTimeSpan getDuration() const { return duration; }
    const std::vector<SeqPeriod>& getPeriods() const { return periods; }
    int getPeriodsCount() const { return static_cast<int>(periods.size()); }
    DateTimeSpan getMinStep() const { return minStep; }
    DateTimeSpan getMaxStep() const { return maxStep; }
    const std::optional<std::int64_t>& getScalingFactor() const { return scalingFactor; }
    void setScalingFactor(std::optional<std::int64_t> k) { scalingFactor = k; }

    // Look-ups. A time before the first period or past the end of the last break has no period.
    virtual int nextNonEmptyPeriod(int i) const;
    virtual int prevNonEmptyPeriod(int n) const;
    virtual int findPeriodByTime(DateTimeSpan t) const;
    virtual int findPeriodByIndex(std::int64_t i) const;
    // first: the first record that ends at or after t1; last: the last record that starts at or before t2.
    virtual void getRecordRange(DateTimeSpan t1, DateTimeSpan t2, std::int64_t& first,
                                std::int64_t& last) const;
    virtual void getScaledRecordRange(DateTimeSpan t1, DateTimeSpan t2, std::int64_t& first,
                                      std::int64_t& last) const;
    // first: the first record that starts at or after t1; last: the record that holds t2.
    virtual void getRecordRangeByStart(DateTimeSpan t1, DateTimeSpan t2, std::int64_t& first,
                                       std::int64_t& last) const;
    // Summed record lengths of first..last (last < 0: up to the last record), pauses excluded.
    virtual DateTimeSpan getRecordsSpan(std::int64_t first, std::int64_t last) const;
    virtual std::int64_t getIndexAtOrBefore(DateTimeSpan t) const;
    virtual std::int64_t getIndexAtOrAfter(DateTimeSpan t) const;
    // In a pause the nearer neighbour wins, the later one on equal distance.
    virtual std::int64_t getNearestIndex(DateTimeSpan t, int* period = nullptr) const;
    virtual DateTimeSpan getNearestRecordEnd(DateTimeSpan t) const;
    virtual DateTimeSpan getNearestRecordStart(DateTimeSpan t) const;
    virtual std::int64_t getIndexAt(DateTimeSpan t) const;
    virtual std::int64_t getIndexAndStepAt(DateTimeSpan t, DateTimeSpan& step) const;
    virtual DateTimeSpan getRecordEndTime(std::int64_t i, int* period = nullptr) const;
    virtual DateTimeSpan getRecordTime(std::int64_t i, int* period = nullptr) const;
    virtual bool isContinuous() const;
    virtual bool hasConstantStep() const;

    // Simple queries.
    DateTimeSpan getStartTime() const;
    DateTimeSpan getFirstRecordTime() const;
    DateTimeSpan getFirstRecordEndTime() const;
    DateTimeSpan getLastRecordTime() const;
    DateTimeSpan getLastRecordStep() const;
    DateTimeSpan getTotalRecordTime() const;
    std::int64_t getFilePosOf(std::int64_t i, std::uint32_t recSize) const;
    std::int64_t getLastRecordFilePos(std::uint32_t recSize) const;
    void getTimeRange(std::vector<DateTimeSpan>& out) const;

    // Building and appending. False (or nothing) means the axis is unchanged.
    bool addPeriod(const SeqPeriod& p);
    bool appendPeriod(const SeqPeriod& p, std::uint32_t recSize);
    bool appendWithGap(const SeqPeriod& p);
    bool normalizeStart();
    bool setDuration(DateTimeSpan d, bool scaled);
    void removeLastPeriod();
    void recomputeDuration();
    void shift(DateTimeSpan d);
    bool cutHead(DateTimeSpan d);
    bool shortenLastRecord(DateTimeSpan d);
    bool appendReplacing(const SeqPeriod& p, std::uint32_t recSize, bool replace, std::int64_t& removed);
    void shiftKeepingStart(DateTimeSpan d);
    // Appends the records of other after this axis's, after a pause gap. Throws std::runtime_error
    // "SeqCommon::appendLinear empty periods" (axis unchanged) when recsCount disagrees with the periods.
    bool appendLinear(const SeqCommon& other, DateTimeSpan gap, std::uint32_t recSize, bool pack);
    // target = source with its records stored back to back from file position 0, runs of equal step merged.
    static void packedCopy(const SeqCommon& source, std::uint32_t recSize, SeqCommon& target);

    // Replaces the whole axis by stored members after checking them (the invariants above, counts, steps and
    // breaks that are not negative, no overflow). Answers the reason when they are refused; the axis is then
    // unchanged.
    std::optional<std::string> assignChecked(std::int64_t recsCount, DateTimeSpan duration,
                                             std::vector<SeqPeriod> periods, DateTimeSpan minStep,
                                             DateTimeSpan maxStep, std::optional<std::int64_t> scalingFactor);
    // The same checks on this axis; nothing when it holds them.
    std::optional<std::string> checkInvariants() const;

private:
    void recomputeSteps();
    int lastNonEmptyPeriod() const { return prevNonEmptyPeriod(static_cast<int>(periods.size())); }

    std::int64_t recsCount = 0;
    DateTimeSpan duration;
    std::vector<SeqPeriod> periods;
    DateTimeSpan minStep;
    DateTimeSpan maxStep;
    std::optional<std::int64_t> scalingFactor;
};

inline void swap(SeqCommon& a, SeqCommon& b) {
    SeqCommon tmp(a);
    a = b;
    b = tmp;
}
