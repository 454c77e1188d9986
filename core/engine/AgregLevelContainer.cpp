#include "core/engine/AgregLevelContainer.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace seq_agreg_ex {

namespace container_detail {

std::counting_semaphore<>& buildSlots() {
    static std::counting_semaphore<> slots(std::max<std::ptrdiff_t>(1, std::thread::hardware_concurrency()));
    return slots;
}

BuildSlot::BuildSlot(const std::stop_token& stop) {
    while (!buildSlots().try_acquire_for(std::chrono::milliseconds(50))) {
        if (stop.stop_requested())
            throw AgregInterrupted{};
    }
}

BuildSlot::~BuildSlot() {
    buildSlots().release();
}

}  // namespace container_detail

bool rangeToRecords(const SeqCommon& axis, DateTimeSpan& begin, DateTimeSpan& end, const DateTimeSpan& step,
                    std::int64_t& first, std::int64_t& last) {
    first = -1;
    last = -1;
    const std::vector<SeqPeriod>& periods = axis.getPeriods();
    if (periods.empty() || step.span < 1)
        return false;
    alignToSteps(step, begin, end);
    int pb = axis.findPeriodByTime(begin);
    int pe = axis.findPeriodByTime(end);
    if (pb < 0)
        pb = 0;
    if (pe < 0)
        pe = static_cast<int>(periods.size()) - 1;
    const SeqPeriod& b = periods[static_cast<std::size_t>(pb)];
    const SeqPeriod& e = periods[static_cast<std::size_t>(pe)];
    begin = std::max(begin, b.startTime);
    end = std::min(end, e.getEndWithBreak());
    first = b.contains(begin) ? b.getIndex(begin) : b.getLastIndex() + 1;
    last = e.contains(end) ? e.getIndex(end) : e.getLastIndex();
    return first >= 0 && last >= 0 && last >= first;
}

}  // namespace seq_agreg_ex
