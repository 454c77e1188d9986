#pragma once
// The time range of one row of a totals table (a user block, a day part, the whole measurement) with
// the sequences it applies to.

#include <cstdint>
#include <map>
#include <string>

#include "core/base/DateTimeSpan.hpp"
#include "core/types/SeqInfo.hpp"

class TotalRange {
public:
    TotalRange() = default;
    TotalRange(const TotalRange&) = default;
    TotalRange& operator=(const TotalRange&) = default;
    virtual ~TotalRange() = default;

    // The range's last tick.
    DateTimeSpan last() const { return start + length - DateTimeSpan(1); }
    bool appliesTo(const SeqInfo& info) const { return sequences.count(info) != 0; }

    DateTimeSpan start;
    DateTimeSpan length;
    std::wstring name;
    // The descriptors of the sequences that have a record on the range; the values are the table's.
    std::map<SeqInfo, std::int32_t> sequences;
    // The row stands for the whole measurement: answered with the sequence's total.
    std::int32_t isTotal = 0;
};
