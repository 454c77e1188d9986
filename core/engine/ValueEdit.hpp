#pragma once
// A user's edit of a sequence's values over time ranges: kind 0 adds `value` dB, kind 1 limits the values
// to at most `value`. A sequence keeps its edits in insertion order and applies them as records are read.

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/TimeRange.hpp"

struct ValueEdit {
    static constexpr std::int32_t Offset = 0;
    static constexpr std::int32_t Limit = 1;

    TimeRange ranges;  // [begin, end] pairs, inclusive, ascending
    std::int32_t kind = Offset;
    double value = 0.0;

    ValueEdit() = default;
    ValueEdit(TimeRange ranges, std::int32_t kind, double value)
        : ranges(std::move(ranges)), kind(kind), value(value) {}

    // Edits of one kind over the same ranges fold into one.
    bool isMergeableWith(const ValueEdit& other) const;
    // An edit that changes nothing: no ranges, or an offset of 0 dB.
    bool isVoid() const;
    // Whether the record (endTick - step, endTick] meets one of the pairs.
    bool covers(DateTimeSpan endTick, DateTimeSpan step) const;

    bool operator==(const ValueEdit& other) const {
        return kind == other.kind && value == other.value &&
               static_cast<const std::vector<DateTimeSpan>&>(ranges) ==
                   static_cast<const std::vector<DateTimeSpan>&>(other.ranges);
    }
};
