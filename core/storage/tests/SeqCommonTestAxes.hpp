#pragma once
// Small builders of time axes for the tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/storage/SeqCommon.hpp"

inline DateTimeSpan ms(std::int64_t v) {
    return DateTimeSpan(v);
}

inline SeqPeriod period(std::int64_t start, std::int64_t step, std::int64_t firstRec, std::int64_t count,
                        std::int64_t breakTime = 0, std::int64_t startOfs = 0, std::uint8_t flags = 0) {
    SeqPeriod p(ms(start), ms(step), firstRec, count, startOfs, ms(breakTime));
    p.flags = flags;
    return p;
}

// An axis as a stored file may hold it, pauses in periods of their own included.
inline SeqCommon storedAxis(const std::vector<SeqPeriod>& periods) {
    std::int64_t count = 0;
    DateTimeSpan lo, hi;
    for (const SeqPeriod& p : periods) {
        count += p.recsCount;
        if (p.recsCount > 0) {
            lo = lo.span == 0 ? p.step : std::min(lo, p.step);
            hi = std::max(hi, p.step);
        }
    }
    SeqCommon axis;
    const DateTimeSpan duration = periods.empty() ? DateTimeSpan() : periods.back().getEndWithBreak() - ms(1);
    EXPECT_EQ(axis.assignChecked(count, duration, periods, lo, hi, std::nullopt), std::nullopt);
    return axis;
}
