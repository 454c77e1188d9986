#include "core/base/TimeRange.hpp"

#include <algorithm>

namespace {

using Bounds = std::vector<DateTimeSpan>;

const DateTimeSpan kOne(1);

std::size_t pairCount(const Bounds& list) {
    return list.size() / 2;
}

}  // namespace

int TimeRange::addAll(const std::vector<DateTimeSpan>& pairs) {
    // A copy: pairs may be this set itself, which the loop changes.
    const Bounds given(pairs);  // NOLINT(performance-unnecessary-copy-initialization)
    const std::size_t n = pairCount(given);
    if (empty()) {
        assign(given.begin(), given.begin() + static_cast<std::ptrdiff_t>(2 * n));
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            add(given[2 * k], given[2 * k + 1]);
        }
    }
    return static_cast<int>(n);
}

int TimeRange::add(DateTimeSpan start, DateTimeSpan end) {
    if (end < start) {
        return -1;
    }
    const std::size_t n = pairCount(*this);
    if (n == 0) {
        assign({start, end});
        return 0;
    }
    std::size_t before = 0;  // wholly before [start, end]
    std::size_t after = 0;   // wholly after it
    for (std::size_t k = 0; k < n; ++k) {
        if ((*this)[2 * k + 1] < start) {
            ++before;
        } else if ((*this)[2 * k] > end) {
            ++after;
        }
    }
    const std::size_t overlapping = n - before - after;
    const auto at = [this](std::size_t k) { return begin() + static_cast<std::ptrdiff_t>(2 * k); };
    if (overlapping == 0) {
        insert(at(before), {start, end});
        return static_cast<int>(before);
    }
    const DateTimeSpan lo = (*this)[2 * before];
    const DateTimeSpan hi = (*this)[2 * (n - 1 - after) + 1];
    (*this)[2 * before] = std::min(start, lo);
    (*this)[2 * before + 1] = std::max(end, hi);
    erase(at(before + 1), at(before + overlapping));
    return -1;
}

void TimeRange::intersectAll(const std::vector<DateTimeSpan>& pairs) {
    const Bounds given(pairs);  // NOLINT(performance-unnecessary-copy-initialization): may be this set
    const Bounds old(*this);
    clear();
    for (std::size_t k = 0; k < pairCount(given); ++k) {
        const DateTimeSpan s = given[2 * k];
        const DateTimeSpan e = given[2 * k + 1];
        for (std::size_t m = 0; m < pairCount(old); ++m) {
            const DateTimeSpan a = old[2 * m];
            const DateTimeSpan b = old[2 * m + 1];
            if (a > e) {
                break;
            }
            if (b >= s) {
                push_back(std::max(s, a));
                push_back(std::min(e, b));
            }
        }
    }
}

void TimeRange::intersect(DateTimeSpan start, DateTimeSpan end) {
    intersectAll({start, end});
}

void TimeRange::snapTo(const TimeRange& other) {
    if (empty()) {
        return;
    }
    const TimeRange snapped(other);  // NOLINT(performance-unnecessary-copy-initialization): may be this set
    const Bounds old(*this);
    clear();
    for (std::size_t m = 0; m < pairCount(old); ++m) {
        const DateTimeSpan a = old[2 * m];
        const DateTimeSpan b = old[2 * m + 1];
        const int d = snapped.findRange(a);
        const int c = snapped.findRange(b);
        if (d < 0 || c < 0 || c < d) {
            push_back(a);
            push_back(b);
        } else {
            insert(end(), snapped.begin() + 2 * std::ptrdiff_t{d},
                   snapped.begin() + 2 * std::ptrdiff_t{c} + 2);
        }
    }
}

int TimeRange::subtractAll(const std::vector<DateTimeSpan>& pairs) {
    const Bounds given(pairs);  // NOLINT(performance-unnecessary-copy-initialization): may be this set
    const std::size_t n = pairCount(given);
    for (std::size_t k = 0; k < n; ++k) {
        subtract(given[2 * k], given[2 * k + 1]);
    }
    return static_cast<int>(n);
}

void TimeRange::subtract(DateTimeSpan p, DateTimeSpan q) {
    // A reversed interval removes nothing; walking with it would leave overlapping pieces.
    if (empty() || q < p || q < front() || p > (*this)[2 * pairCount(*this) - 1]) {
        return;
    }
    p = std::max(p, front());
    q = std::min(q, (*this)[2 * pairCount(*this) - 1]);
    const Bounds old(*this);
    clear();
    const std::size_t n = pairCount(old);
    std::size_t k = 0;
    for (; k < n && old[2 * k + 1] < p; ++k) {
        push_back(old[2 * k]);
        push_back(old[2 * k + 1]);
    }
    if (k < n && old[2 * k] < p) {
        push_back(old[2 * k]);
        push_back(p - kOne);
    }
    for (; k < n && old[2 * k + 1] <= q; ++k) {
    }
    if (k < n && old[2 * k] <= q && old[2 * k + 1] > q) {
        push_back(q + kOne);
        push_back(old[2 * k + 1]);
        ++k;
    }
    insert(end(), old.begin() + static_cast<std::ptrdiff_t>(2 * k),
           old.begin() + static_cast<std::ptrdiff_t>(2 * n));
}

int TimeRange::findRange(DateTimeSpan t) const {
    for (std::size_t k = 0; k < pairCount(*this); ++k) {
        if ((*this)[2 * k] <= t && t <= (*this)[2 * k + 1]) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

DateTimeSpan TimeRange::getLength(bool openEnds) const {
    DateTimeSpan total;
    forEachSpan([&](DateTimeSpan s, DateTimeSpan e) { total += e - s + (openEnds ? DateTimeSpan() : kOne); });
    return total;
}

void TimeRange::keepOverlapping(const std::vector<DateTimeSpan>& other) {
    const Bounds others(other);  // NOLINT(performance-unnecessary-copy-initialization): may be this set
    const Bounds old(*this);
    clear();
    for (std::size_t m = 0; m < pairCount(old); ++m) {
        const DateTimeSpan a = old[2 * m];
        const DateTimeSpan b = old[2 * m + 1];
        for (std::size_t k = 0; k < pairCount(others); ++k) {
            if (a <= others[2 * k + 1] && others[2 * k] <= b) {
                push_back(a);
                push_back(b);
                break;
            }
        }
    }
}

void complementRanges(std::vector<DateTimeSpan>& ranges, DateTimeSpan q) {
    // Gaps are clipped to [1, q], and the top gap counts even when it is a single unit.
    Bounds gaps;
    DateTimeSpan r = kOne;
    for (std::size_t k = 0; k < pairCount(ranges); ++k) {
        const DateTimeSpan start = ranges[2 * k];
        if (r < start && r <= q) {
            gaps.push_back(r);
            gaps.push_back(std::min(start - kOne, q));
        }
        r = std::max(r, ranges[2 * k + 1] + kOne);
    }
    if (r <= q) {
        gaps.push_back(r);
        gaps.push_back(q);
    }
    ranges = std::move(gaps);
}

void shiftStartsUp(std::vector<DateTimeSpan>& ranges) {
    for (std::size_t k = 0; k < pairCount(ranges); ++k) {
        ranges[2 * k] += kOne;
    }
}

void shiftStartsDown(std::vector<DateTimeSpan>& ranges) {
    for (std::size_t k = 0; k < pairCount(ranges); ++k) {
        ranges[2 * k] -= kOne;
    }
}

void joinNearRanges(std::vector<DateTimeSpan>& ranges) {
    Bounds joined;
    for (std::size_t k = 0; k < pairCount(ranges); ++k) {
        const DateTimeSpan s = ranges[2 * k];
        const DateTimeSpan e = ranges[2 * k + 1];
        if (!joined.empty() && (s - joined.back()).span < 2) {
            // An interval nested in the one before must not shorten it.
            joined.back() = std::max(joined.back(), e);
        } else {
            joined.push_back(s);
            joined.push_back(e);
        }
    }
    ranges = std::move(joined);
}

void splitRanges(std::vector<DateTimeSpan>& ranges, DateTimeSpan step, bool dropRest, bool openEnds) {
    if (ranges.empty() || step.span < 1) {
        return;
    }
    const DateTimeSpan closing = openEnds ? DateTimeSpan() : kOne;
    Bounds pieces;
    for (std::size_t k = 0; k < pairCount(ranges); ++k) {
        DateTimeSpan s = ranges[2 * k];
        DateTimeSpan length = ranges[2 * k + 1] - s + closing;
        const std::int64_t n = length.span / step.span;
        for (std::int64_t i = 0; i < n; ++i) {
            pieces.push_back(s);
            pieces.push_back(s + step - closing);
            s += step;
            length -= step;
        }
        if (length.span > 0 && !dropRest) {
            pieces.push_back(s);
            pieces.push_back(s + length - closing);
        }
    }
    ranges = std::move(pieces);
}

void scaleRanges(std::vector<DateTimeSpan>& ranges, std::int64_t factor, bool multiply, bool plain) {
    if (factor <= 0) {
        return;
    }
    for (std::size_t k = 0; k < pairCount(ranges); ++k) {
        DateTimeSpan& s = ranges[2 * k];
        DateTimeSpan& e = ranges[2 * k + 1];
        if (plain) {
            s = multiply ? s * factor : s / factor;
            e = multiply ? e * factor : e / factor;
        } else if (multiply) {
            s = (s - kOne) * factor + kOne;
            e = e * factor;
        } else {
            s = (s - kOne) / factor + kOne;
            e = e / factor;
        }
    }
}
