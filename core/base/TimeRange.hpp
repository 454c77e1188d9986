#pragma once
// A set of closed intervals on one axis (milliseconds of a measurement, or record numbers counted from 1),
// kept as a flat list of bounds: element 2i is the start and 2i + 1 the end of interval i, both included.
// The merging operations keep the intervals sorted and disjoint; intervals that only touch end to start
// (end + 1 = next start) stay separate. Marker records derive from it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/DateTimeSpan.hpp"

class TimeRange : public std::vector<DateTimeSpan> {
public:
    TimeRange() = default;
    TimeRange(const TimeRange&) = default;
    TimeRange& operator=(const TimeRange&) = default;
    // Declared, or the copies declared above would stand in for every move.
    TimeRange(TimeRange&&) noexcept = default;
    TimeRange& operator=(TimeRange&&) noexcept = default;
    virtual ~TimeRange() = default;

    // Into an empty set the pairs are taken as they are, in their order; otherwise each is added with add.
    // Answers the number of pairs given.
    virtual int addAll(const std::vector<DateTimeSpan>& pairs);
    // Merges [start, end] with the intervals it shares a point with. Answers the index of the new interval
    // when it was inserted on its own, -1 when it merged (or when end < start: then nothing changes).
    virtual int add(DateTimeSpan start, DateTimeSpan end);
    // Keeps the parts of the intervals that lie inside the pairs, in the pairs' order.
    virtual void intersectAll(const std::vector<DateTimeSpan>& pairs);
    virtual void intersect(DateTimeSpan start, DateTimeSpan end);
    // Replaces each interval by the intervals of other that hold its two ends (and those between them);
    // an interval with an end outside other stays as it is. Not merged afterwards.
    virtual void snapTo(const TimeRange& other);
    virtual int subtractAll(const std::vector<DateTimeSpan>& pairs);
    // Removes the closed interval [start, end]; partly covered intervals are cut one unit outside it.
    virtual void subtract(DateTimeSpan start, DateTimeSpan end);

    int getRangesCount() const { return static_cast<int>(size() / 2); }
    // Index of the first interval that holds t, -1 when none does.
    int findRange(DateTimeSpan t) const;
    // Summed lengths; each interval counts one unit more than end - start unless openEnds.
    DateTimeSpan getLength(bool openEnds) const;
    // Keeps, unclipped, the intervals that share a point with at least one pair of other.
    void keepOverlapping(const std::vector<DateTimeSpan>& other);

    // Calls f(start, end) for each interval in order.
    template <class F>
    void forEachSpan(F&& f) const {
        for (std::size_t i = 0; i + 1 < size(); i += 2) {
            f((*this)[i], (*this)[i + 1]);
        }
    }
};

// Free functions on flat pair lists, changing them in place and keeping the pairs' order.

// The gaps of [1, q] that the list does not cover.
void complementRanges(std::vector<DateTimeSpan>& ranges, DateTimeSpan q);
void shiftStartsUp(std::vector<DateTimeSpan>& ranges);
void shiftStartsDown(std::vector<DateTimeSpan>& ranges);
// Joins each interval to the one before it when it starts less than 2 units after that one's end.
void joinNearRanges(std::vector<DateTimeSpan>& ranges);
// The same join under the name the sequence code uses.
inline void MergeRangeVector(std::vector<DateTimeSpan>& ranges) {
    joinNearRanges(ranges);
}
// Cuts every interval into pieces of step units; the shorter rest is dropped when dropRest.
void splitRanges(std::vector<DateTimeSpan>& ranges, DateTimeSpan step, bool dropRest, bool openEnds);
// Converts the bounds by an integer factor: plain numbers, or (plain clear) record numbers counted from 1,
// where a record u stands for the records (u - 1) * factor + 1 to u * factor.
void scaleRanges(std::vector<DateTimeSpan>& ranges, std::int64_t factor, bool multiply, bool plain);
