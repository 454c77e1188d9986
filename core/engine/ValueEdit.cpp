#include "core/engine/ValueEdit.hpp"

#include <algorithm>

bool ValueEdit::isMergeableWith(const ValueEdit& other) const {
    return kind == other.kind && static_cast<const std::vector<DateTimeSpan>&>(ranges) ==
                                     static_cast<const std::vector<DateTimeSpan>&>(other.ranges);
}

bool ValueEdit::isVoid() const {
    return ranges.empty() || (kind == Offset && value == 0.0);
}

bool ValueEdit::covers(DateTimeSpan endTick, DateTimeSpan step) const {
    const std::size_t pairs = ranges.size() / 2;
    if (pairs == 0) {
        return false;
    }
    const std::int64_t t = endTick.span;
    const std::int64_t before = t - step.span;  // last tick before the record
    // The pairs are ascending: the first pair that ends after the record's start decides.
    std::size_t lo = 0;
    std::size_t hi = pairs;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (ranges[2 * mid + 1].span <= before) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo < pairs && ranges[2 * lo].span <= t;
}
