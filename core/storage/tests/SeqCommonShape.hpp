#pragma once
// The periods of an axis as plain rows, for comparing whole axes in one check.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/storage/SeqCommon.hpp"

struct PeriodRow {
    std::int64_t start, step, firstRec, count, breakTime, startOfs;
    int flags = 0;
    bool operator==(const PeriodRow&) const = default;
};

inline void PrintTo(const PeriodRow& r, std::ostream* os) {
    *os << "{" << r.start << ", " << r.step << ", " << r.firstRec << ", " << r.count << ", " << r.breakTime
        << ", " << r.startOfs << ", " << r.flags << "}";
}

inline std::vector<PeriodRow> rows(const SeqCommon& axis) {
    std::vector<PeriodRow> out;
    for (const SeqPeriod& p : axis.getPeriods()) {
        out.push_back(
            {p.startTime.span, p.step.span, p.firstRec, p.recsCount, p.breakTime.span, p.startOfs, p.flags});
    }
    return out;
}

inline std::vector<DateTimeSpan> spans(std::initializer_list<std::int64_t> v) {
    std::vector<DateTimeSpan> out;
    for (const std::int64_t x : v) {
        out.emplace_back(x);
    }
    return out;
}
