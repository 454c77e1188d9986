#include "core/engine/SeqBlockTimes.hpp"

#include <algorithm>

std::int64_t blockRecordIndex(const SeqCommon& axis, DateTimeSpan t, bool forStart) {
    const std::int64_t count = axis.getRecsCount();
    if (count <= 0 || axis.getPeriods().empty()) {
        return -1;
    }
    if (t < axis.getFirstRecordTime()) {
        return 0;
    }
    const std::int64_t i = forStart ? axis.getIndexAtOrAfter(t) : axis.getIndexAtOrBefore(t);
    return i < 0 ? count - 1 : std::min(i, count - 1);
}

DateTimeSpan blockStartTime(const SeqCommon& axis, DateTimeSpan t, std::int64_t n) {
    const std::int64_t i = blockRecordIndex(axis, t, true);
    if (i < 0) {
        return DateTimeSpan(-1);
    }
    const std::int64_t size = std::max<std::int64_t>(n, 1);
    return axis.getRecordTime(i / size * size);
}

DateTimeSpan blockEndTime(const SeqCommon& axis, DateTimeSpan t, std::int64_t n) {
    const std::int64_t i = blockRecordIndex(axis, t, false);
    if (i < 0) {
        return DateTimeSpan(-1);
    }
    const std::int64_t size = std::max<std::int64_t>(n, 1);
    const std::int64_t last = std::min(i / size * size + size - 1, axis.getRecsCount() - 1);
    return axis.getRecordEndTime(last);
}
