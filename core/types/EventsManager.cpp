#include "core/types/EventsManager.hpp"

#include <iterator>
#include <string>
#include <utility>

#include "core/base/ProgressHandler.hpp"
#include "core/base/ResString.hpp"
#include "core/types/EventInfo.hpp"
#include "core/types/EventsAudioCopy.hpp"

namespace {

constexpr unsigned textDeletingEvents = 3615;

void tell(ProgressHandler* progress, std::size_t i, std::size_t n) {
    if (progress == nullptr)
        return;
    progress->setText(FormatArgs(textDeletingEvents, numberToText(static_cast<int>(i), false),
                                 numberToText(static_cast<int>(n), false)));
    progress->setPos(0);
}

}  // namespace

EventData& EventsManager::addEvent(const EventData& event, const EventInfo& format) {
    const std::int32_t number = events.empty() ? 1 : events.back().getEventNo() + 1;
    if (!events.empty() && event.getStartTime() < events.back().getEndTime(format)) {
        const DateTimeSpan lastEnd = events.back().getEndTime(format);
        const std::int64_t overlap = (lastEnd - event.getStartTime()).GetTotalMilliseconds();
        const std::int64_t skip = overlap * format.samplingRate.f10 / 10000;
        EventData trimmed;
        std::int64_t passed = 0;
        for (const EventData::EventFrame& f : event.getFrames()) {
            if (passed >= skip)
                trimmed.addFrame(f.ofs, f.nofSamples);
            passed += f.nofSamples;
        }
        trimmed.setStartTime(lastEnd);
        events.push_back(std::move(trimmed));
    } else {
        events.push_back(event);
    }
    events.back().setEventNo(number);
    return events.back();
}

bool EventsManager::takeLastEvent(EventData& out) {
    if (events.empty())
        return false;
    out = std::move(events.back());
    events.pop_back();
    return true;
}

EventsManager::const_iterator EventsManager::findEventById(std::int32_t eventNo) const {
    for (auto it = events.begin(); it != events.end(); ++it)
        if (it->getEventNo() == eventNo)
            return it;
    return events.end();
}

EventsManager::const_iterator EventsManager::findEventAt(DateTimeSpan t, const EventInfo& format) const {
    for (auto it = events.begin(); it != events.end(); ++it)
        if (it->containsTime(t, format))
            return it;
    return events.end();
}

EventsManager::const_iterator EventsManager::findNearestEvent(DateTimeSpan t, const EventInfo& format) const {
    for (auto q = events.begin(); q != events.end(); ++q) {
        if (q->containsTime(t, format))
            return q;
        if (t < q->getStartTime()) {
            if (q == events.begin())
                return q;
            const auto p = std::prev(q);
            return q->getStartTime() - t < t - p->getEndTime(format) ? q : p;
        }
        if (std::next(q) == events.end())
            return q;
    }
    return events.end();
}

EventsManager::const_iterator EventsManager::findNextEvent(DateTimeSpan t, const EventInfo& format,
                                                           std::optional<DateTimeSpan> lastTarget) const {
    if (events.empty())
        return events.end();
    auto it = events.begin();
    while (it != events.end()) {
        if (it->getStartTime() > t)
            break;
        if (it->containsTime(t, format)) {
            ++it;
            break;
        }
        ++it;
    }
    if (it == events.end())
        return std::prev(events.end());
    if (lastTarget)
        while (it != events.end() && it->getStartTime() <= *lastTarget)
            ++it;
    return it;
}

EventsManager::const_iterator EventsManager::findPreviousEvent(DateTimeSpan t, const EventInfo& format,
                                                               std::optional<DateTimeSpan> lastTarget) const {
    if (events.empty())
        return events.end();
    auto it = events.end();
    bool found = false;
    while (it != events.begin()) {
        --it;
        if (it->getEndTime(format) <= t) {
            found = true;
            break;
        }
        if (it->containsTime(t, format)) {
            found = it != events.begin();
            if (found)
                --it;
            break;
        }
    }
    if (!found)
        return events.begin();
    if (lastTarget) {
        while (it->getStartTime() >= *lastTarget) {
            if (it == events.begin())
                return events.end();
            --it;
        }
    }
    return it;
}

void EventsManager::cutRanges(const std::vector<DateTimeSpan>& ranges, const EventInfo& format,
                              DateTimeSpan step, int mode, ProgressHandler* progress) {
    if (mode == cutRemove) {
        const std::size_t count = events.size();
        std::size_t i = 0;
        for (auto it = events.begin(); it != events.end();) {
            tell(progress, ++i, count);
            if (it->removeRanges(ranges, format, step, progress))
                it = events.erase(it);
            else
                ++it;
        }
    } else if (mode == cutSplit) {
        const std::size_t n = ranges.size() / 2;
        for (std::size_t k = 0; k < n; ++k) {
            tell(progress, k, n);
            List split;
            for (EventData& e : events) {
                std::optional<EventData> before;
                std::optional<EventData> after;
                if (e.splitAround(ranges[2 * k], ranges[2 * k + 1], format, before, after)) {
                    if (before)
                        split.push_back(std::move(*before));
                    if (after)
                        split.push_back(std::move(*after));
                } else {
                    split.push_back(std::move(e));
                }
            }
            events = std::move(split);
        }
    }
    std::int32_t number = 0;
    for (EventData& e : events)
        e.setEventNo(++number);
}
