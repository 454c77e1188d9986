#include "parsers/SRTimeAxis.hpp"

#include <algorithm>

bool buildSRTimeAxis(const std::vector<SRCycle>& cycles, std::int32_t key, SeqCommon& axis) {
    std::int64_t n = axis.getRecsCount();
    const DateTimeSpan last = axis.getLastRecordTime();
    for (const SRCycle& cycle : cycles) {
        const DateTimeSpan start(cycle.startTime);
        if (start <= last)
            continue;
        const auto ref = std::find_if(cycle.records.begin(), cycle.records.end(),
                                      [key](const SRRecordRef& r) { return r.key == key; });
        // A record of no length would leave the axis with a record that no time finds.
        if (ref == cycle.records.end() || cycle.duration.span < 1)
            continue;
        if (axis.getPeriodsCount() > 0) {
            const SeqPeriod& tail = axis.getPeriods().back();
            if (tail.startTime <= start && start <= tail.getEndWithBreak()) {
                SeqPeriod taken;
                axis.removeLastPeriod(taken);
                taken.breakTime = DateTimeSpan();
                axis.addPeriod(taken);
            }
        }
        SeqPeriod cyclePeriod(start, cycle.duration, n, 1, ref->filePos, DateTimeSpan());
        cyclePeriod.flags = SeqPeriod::GroupStart | SeqPeriod::GroupEnd;
        if (axis.appendPeriod(cyclePeriod, 0))
            ++n;
    }
    axis.normalizeStart();
    return true;
}
