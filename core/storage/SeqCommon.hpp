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
#include <set>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/storage/SeqPeriod.hpp"

class SeqCommon {
public:
    SeqCommon() { reset(); }
    SeqCommon(const SeqCommon&) = default;
    SeqCommon& operator=(const SeqCommon&) = default;
    // Declared, or the copies declared above would stand in for every move.
    SeqCommon(SeqCommon&&) = default;
    SeqCommon& operator=(SeqCommon&&) = default;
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
    // Also the way to add records one at a time: a one-record period that continues the last period in
    // time and (for recSize >= 1) in the record file lengthens it; any other starts a period of its own.
    bool appendPeriod(const SeqPeriod& p, std::uint32_t recSize);
    bool appendWithGap(const SeqPeriod& p);
    bool normalizeStart();
    bool setDuration(DateTimeSpan d, bool scaled);
    void removeLastPeriod();
    // The same, handing the period to the caller; false for an axis without periods.
    bool removeLastPeriod(SeqPeriod& taken);
    // Inserts a copy of p before position pos (clamped to the list); record count and duration are left
    // for the caller to set.
    void insertPeriod(int pos, const SeqPeriod& p);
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

    // ---- Cutting time ranges out ----------------------------------------------------------------
    // Ranges are flat lists [s0, e0, s1, e1, ...] of closed ranges, in scaled units on a scaled axis.
    enum CutMode : std::int32_t {
        cutCloseUp = 0,       // the removed time vanishes; what follows closes up
        cutKeepTimeline = 1,  // the removed time becomes pause
        cutMarkRemoved = 2,   // as 1, the pauses marked BreakFromCut and the axis keeping its length
    };
    // Told how far a long cut has come: first the position (percent), then the text.
    class CutProgress {
    public:
        virtual ~CutProgress() = default;
        virtual void setPos(int percent) = 0;
        virtual void setText(const std::wstring& text) = 0;
    };
    // What is left of one period around a removed range: the records before it (a), the kept head and
    // tail of partly cut records (b, c) and what follows it (d).
    struct SplitPieces {
        std::optional<SeqPeriod> a, b, c, d;
    };
    // Splits p around [c, d]; false when p is not touched. Start times and first records of the pieces
    // are p's own; the cut renumbers them afterwards. With keepPartial a partly cut record survives as a
    // shorter record at its own file position; without it the whole record goes.
    static bool splitPeriod(const SeqPeriod& p, DateTimeSpan c, DateTimeSpan d, std::uint32_t recSize,
                            SplitPieces& out, bool keepPartial);
    // Removes the ranges. The record file is not touched: surviving records keep their file positions.
    // Without keepPartial, a group of periods (GroupStart ... GroupEnd) that a range touches goes whole.
    void cut(const std::vector<DateTimeSpan>& ranges, std::uint32_t recSize, std::int32_t mode,
             bool keepPartial, CutProgress* progress = nullptr);
    // Removes the listed records (ascending indices); neighbours that touch are cut as one range.
    void cutByIndices(const std::vector<std::int64_t>& indices, std::uint32_t recSize, std::int32_t mode,
                      bool keepPartial, CutProgress* progress = nullptr);
    // Moves (or stretches) records first..last to [ns, ne], rebuilding the axis from its record ranges
    // in uniform records of maxStep without file positions: for axes whose records are marks, not data.
    bool moveSegment(std::int64_t first, std::int64_t last, DateTimeSpan ns, DateTimeSpan ne);
    // The same for the segment (records without pause between them) that holds t.
    bool shiftSegment(DateTimeSpan t, DateTimeSpan d);
    bool resizeSegment(DateTimeSpan t, DateTimeSpan ns, DateTimeSpan ne);

    // ---- Derived axes (out is reset first; this axis is unchanged unless said) ---------------------
    // One record per `factor` base steps of the timeline; whole groups without records become pause,
    // a remainder one shorter last record.
    void reStep(DateTimeSpan baseStep, std::int64_t factor, SeqCommon& out) const;
    // One record per `length` of record time (pauses skipped), laid end to end from time 1, each at a
    // file position of this axis; without a whole chunk one record over the whole axis.
    void chunk(SeqCommon& out, DateTimeSpan length, std::uint32_t recSize) const;
    bool hasGroupEnd() const;
    // Each group of periods becomes one record as long as the group's records.
    void groupedAxis(SeqCommon& out) const;
    // The axis counted k times finer, in records of 1000 units.
    void scaledCopy(std::int64_t k, SeqCommon& out) const;
    // Breaks rounded down to whole quanta; true when one changed.
    bool roundBreaks(DateTimeSpan quantum, SeqCommon& out) const;
    // Changes this axis: records of periods with a step below minStep become pause. Only for an axis
    // from time 1 without pause before its last record; true when records were dropped.
    bool dropShortSteps(DateTimeSpan minStep);
    // Changes this axis: records from the instant after the last record moved by d become pause;
    // answers how many.
    std::int64_t truncateFrom(DateTimeSpan d);
    // Records of `step` over the spans (ascending, disjoint), the rest pause, the whole `length` long;
    // with wholeSteps a span is rounded up to whole steps, else its remainder is one shorter record.
    static void buildFromSpans(const std::vector<DateTimeSpan>& spans, DateTimeSpan start,
                               DateTimeSpan length, DateTimeSpan step, SeqCommon& out, bool wholeSteps);
    // One record per span; record i at file position i x recSize.
    static void buildOneRecordPerSpan(const std::vector<DateTimeSpan>& spans, DateTimeSpan start,
                                      DateTimeSpan length, std::uint32_t recSize, SeqCommon& out);

    // ---- Queries and navigation ------------------------------------------------------------------
    // Appends [first, last instant] of the records of every period; merge joins ranges less than 2 apart.
    void getPeriodRanges(std::vector<DateTimeSpan>& v, bool merge) const;
    // The same in scaled units, merged.
    void getScaledPeriodRanges(std::vector<DateTimeSpan>& v) const;
    // Stretches of records without pause: how many, the longest and the shortest (0 without records).
    std::int64_t countRecordRanges() const;
    DateTimeSpan getLongestRecordRange() const;
    DateTimeSpan getShortestRecordRange() const;
    // First and last record of the run of periods without pause that holds t.
    std::int64_t segmentStartIndex(DateTimeSpan t) const;
    std::int64_t segmentEndIndex(DateTimeSpan t) const;
    // First and last record of the period that holds t; -1 for a period without records.
    std::int64_t periodFirstIndexAt(DateTimeSpan t) const;
    std::int64_t periodLastIndexAt(DateTimeSpan t) const;
    // First record of the next (previous) period from a cursor at t.
    std::int64_t nextPeriodStartIndex(DateTimeSpan t) const;
    std::int64_t prevPeriodStartIndex(DateTimeSpan t) const;
    // The time d of record time after t, pauses passed over and not counted; past the last record the
    // instant after the last period. d < 1: the instant after the last record.
    DateTimeSpan advanceByRecordTime(DateTimeSpan t, DateTimeSpan d) const;
    // The time d of record time before t, pauses passed over and not counted; where the records run out,
    // the start of the earliest period reached. d < 1: 1; t before the axis: -1.
    DateTimeSpan retreatByRecordTime(DateTimeSpan t, DateTimeSpan d) const;
    // As retreatByRecordTime with t's own instant counted: the instant before the d instants of records
    // that end at t; a t in a pause counts the pause up to and including t.
    DateTimeSpan retreatByRecordTimeInclusive(DateTimeSpan t, DateTimeSpan d) const;
    // The last time not after limit that whole steps of d record time from t reach (pauses skipped): the
    // start of the window, windows laid end to end from t, that holds limit. t when no step fits;
    // d < 1: the instant after the last record; -1 when t lies in no period.
    DateTimeSpan lastStepWithin(DateTimeSpan t, DateTimeSpan limit, DateTimeSpan d) const;
    // Start (end) of the block of n records, counted from record 0, that holds the record nearest to t.
    DateTimeSpan timeOfRecordAfter(DateTimeSpan t, std::int64_t n) const;
    DateTimeSpan timeAfterRecords(DateTimeSpan t, std::int64_t n) const;
    // Widens every range to whole blocks of n records, joining those that then overlap.
    void expandRangesToRecordBlocks(std::vector<DateTimeSpan>& v, std::int64_t n) const;
    // Distinct breaks (0 included) and distinct steps of the periods with records, ascending.
    void getBreakTimes(std::vector<DateTimeSpan>& v) const;
    void getSteps(std::vector<DateTimeSpan>& v) const;
    void collectSteps(std::set<DateTimeSpan>& steps, bool clearFirst) const;
    // The longest grid on which every record and pause starts and ends; 0 without periods.
    DateTimeSpan getTimeGrid() const;
    // Whether every range starts at a record start and ends at a record end where it lies in a period.
    bool rangesOnRecordBoundaries(const std::vector<DateTimeSpan>& v) const;
    // Whether both axes hold records at the same times with the same steps (indices, file positions,
    // pauses and flags aside).
    bool hasSameTiming(const SeqCommon& other) const;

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
    void cutScaled(const std::vector<DateTimeSpan>& ranges, std::int64_t k, std::uint32_t recSize,
                   std::int32_t mode, bool keepPartial, CutProgress* progress);
    void renumberAfterCut(std::int32_t mode, DateTimeSpan start, DateTimeSpan oldDuration);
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
