// The events of a measurement: numbering and overlap trimming as they are added, the look-ups by
// time, and cutting ranges out of all of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ProgressHandler.hpp"
#include "core/types/EventInfo.hpp"
#include "core/types/EventsManager.hpp"
#include "core/types/tests/EventTestSupport.hpp"

namespace {

using event_tests::event;
using event_tests::format;

// Start times and numbers of the events, in list order.
std::vector<std::pair<std::int32_t, std::int64_t>> numbersAndStarts(const EventsManager& m) {
    std::vector<std::pair<std::int32_t, std::int64_t>> out;
    for (const EventData& e : m)
        out.emplace_back(e.getEventNo(), e.getStartTime().GetTotalMilliseconds());
    return out;
}

TEST(EventsManager, AddNumbersAfterTheLastEvent) {
    EventsManager m;
    EXPECT_EQ(m.addEvent(event(0, {{0, 10}}), format()).getEventNo(), 1);
    m.getLastEvent().setEventNo(7);
    const EventData& added = m.addEvent(event(100, {{100, 10}}), format());
    EXPECT_EQ(added.getEventNo(), 8);
    EXPECT_EQ(&added, &m.getLastEvent());
    EXPECT_EQ(m.getCount(), 2);

    EventData taken;
    ASSERT_TRUE(m.takeLastEvent(taken));
    EXPECT_EQ(taken.getEventNo(), 8);
    EXPECT_EQ(m.getCount(), 1);
    ASSERT_TRUE(m.takeLastEvent(taken));
    EXPECT_TRUE(m.isEmpty());
    EXPECT_FALSE(m.takeLastEvent(taken));
    EXPECT_EQ(taken.getEventNo(), 7);  // untouched by the failed take
}

TEST(EventsManager, AnOverlappingEventLosesTheFramesThatBeginInsideTheOverlap) {
    // 48 kHz: 100 ms of overlap are 4800 sample frames.
    const EventInfo f = format(480000);
    EventsManager m;
    m.addEvent(event(0, {{0, 48000}}), f);  // ends at 1000 ms
    const EventData& added = m.addEvent(event(900, {{1000, 3000}, {2000, 3000}, {3000, 3000}}), f);
    EXPECT_EQ(added.getStartTime(), DateTimeSpan(1000));
    EXPECT_EQ(added.getFrames(), (EventData::Frames{{3000, 3000, 0}}));
    EXPECT_EQ(added.getNofSamples(), 3000);
    EXPECT_EQ(added.getEventNo(), 2);

    // Wholly inside the overlap: added with no sound.
    const EventData& swallowed = m.addEvent(event(1000, {{9000, 100}}), f);
    EXPECT_EQ(swallowed.getStartTime(), DateTimeSpan(1062));
    EXPECT_TRUE(swallowed.getFrames().empty());
    EXPECT_EQ(swallowed.getNofSamples(), 0);

    // Starting at the last end is no overlap.
    const EventData& next = m.addEvent(event(1062, {{7000, 10}}), f);
    EXPECT_EQ(next.getFrames().size(), 1u);
}

class EventsLookUp : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::int64_t start : {100, 200, 300})
            m.addEvent(event(start, {{start * 10, 10}}), f);  // each 10 ms long
    }
    // Number of the event found, 0 for the end of the list.
    int no(EventsManager::const_iterator it) const { return it == m.end() ? 0 : it->getEventNo(); }

    const EventInfo f = format();
    EventsManager m;
};

TEST_F(EventsLookUp, ById) {
    EXPECT_EQ(no(m.findEventById(2)), 2);
    EXPECT_EQ(no(m.findEventById(4)), 0);
}

TEST_F(EventsLookUp, AtAndNearest) {
    struct Case {
        std::int64_t t;
        int at, nearest;
    };
    // Between the first two events (ends 110, next start 200) the halfway point 155 goes to the
    // earlier one.
    for (const Case& c : {Case{50, 0, 1}, Case{100, 1, 1}, Case{109, 1, 1}, Case{110, 0, 1}, Case{155, 0, 1},
                          Case{156, 0, 2}, Case{305, 3, 3}, Case{500, 0, 3}}) {
        EXPECT_EQ(no(m.findEventAt(DateTimeSpan(c.t), f)), c.at) << c.t;
        EXPECT_EQ(no(m.findNearestEvent(DateTimeSpan(c.t), f)), c.nearest) << c.t;
    }
    const EventsManager empty;
    EXPECT_EQ(empty.findNearestEvent(DateTimeSpan(), f), empty.end());
    EXPECT_EQ(empty.findEventAt(DateTimeSpan(), f), empty.end());
}

TEST_F(EventsLookUp, NextAndPrevious) {
    struct Case {
        std::int64_t t;
        std::optional<std::int64_t> last;
        int next, previous;
    };
    const Case cases[] = {
        {50, {}, 1, 1},    // before the first event: previous is the first
        {105, {}, 2, 1},   // inside the first event
        {150, {}, 2, 1},   //
        {305, {}, 3, 2},   // inside the last event: next runs off the list, the last one
        {500, {}, 3, 3},   // after the last event
        {105, 200, 3, 1},  // next steps over events that start no later than the last target
        {105, 300, 0, 1},  // ... and over all of them
        {500, 300, 3, 2},  // previous steps back over events that start no earlier
        {500, 100, 3, 0},  // ... and past the first
        {250, 200, 3, 1},
    };
    for (const Case& c : cases) {
        std::optional<DateTimeSpan> last;
        if (c.last)
            last = DateTimeSpan(*c.last);
        EXPECT_EQ(no(m.findNextEvent(DateTimeSpan(c.t), f, last)), c.next) << c.t;
        EXPECT_EQ(no(m.findPreviousEvent(DateTimeSpan(c.t), f, last)), c.previous) << c.t;
    }
    const EventsManager empty;
    EXPECT_EQ(empty.findNextEvent(DateTimeSpan(), f), empty.end());
    EXPECT_EQ(empty.findPreviousEvent(DateTimeSpan(), f), empty.end());
}

class RecordedProgress : public ProgressHandler {
public:
    bool setPos(int percent) override {
        positions.push_back(percent);
        return true;
    }
    void setText(const std::wstring& text) override { texts.push_back(text); }
    bool isCancelled() const override { return false; }

    std::vector<int> positions;
    std::vector<std::wstring> texts;
};

std::vector<DateTimeSpan> ranges(std::initializer_list<std::int64_t> values) {
    std::vector<DateTimeSpan> r;
    for (std::int64_t v : values)
        r.emplace_back(v);
    return r;
}

TEST_F(EventsLookUp, CutRemoveTakesOutEmptiedEventsAndRenumbers) {
    RecordedProgress progress;
    // The second event goes whole; the third moves earlier by the 31 ms removed before it.
    m.cutRanges(ranges({190, 220}), f, DateTimeSpan(1), EventsManager::cutRemove, &progress);
    EXPECT_EQ(numbersAndStarts(m), (std::vector<std::pair<std::int32_t, std::int64_t>>{{1, 100}, {2, 269}}));
    EXPECT_EQ(m.getLastEvent().getNofSamples(), 10);
    // Counted from 1 over the events; each event's own cut reports its position after it.
    EXPECT_EQ(progress.texts, (std::vector<std::wstring>{L"Deleting logger events (1/3)...",
                                                         L"Deleting logger events (2/3)...",
                                                         L"Deleting logger events (3/3)..."}));
}

TEST(EventsManager, RemovingRangesFromAnEventReportsItsPositionPerRange) {
    RecordedProgress progress;
    EventData e = event(100, {{1000, 30}});
    e.removeRanges(ranges({112, 113, 120, 121}), format(), DateTimeSpan(1), &progress);
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 0, 50}));
}

TEST(EventsManager, CutSplitGivesTheOuterPartsNumberedInOrder) {
    const EventInfo f = format();
    EventsManager m;
    m.addEvent(event(100, {{1000, 10}, {2000, 10}, {3000, 10}}), f);  // 100..129
    m.addEvent(event(200, {{5000, 10}, {6000, 10}}), f);              // 200..219
    RecordedProgress progress;
    // The first range splits the first event in its middle frame; the second falls in the first
    // frame of the second event, which leaves no part before it.
    m.cutRanges(ranges({112, 115, 201, 203}), f, DateTimeSpan(1), EventsManager::cutSplit, &progress);
    EXPECT_EQ(numbersAndStarts(m),
              (std::vector<std::pair<std::int32_t, std::int64_t>>{{1, 100}, {2, 120}, {3, 210}}));
    EXPECT_EQ(m.getLastEvent().getFrames(), (EventData::Frames{{6000, 10, 0}}));
    // Counted from 0 over the ranges.
    EXPECT_EQ(progress.texts, (std::vector<std::wstring>{L"Deleting logger events (0/2)...",
                                                         L"Deleting logger events (1/2)..."}));
    EXPECT_EQ(progress.positions, (std::vector<int>{0, 0}));
}

TEST(EventsManager, CutLeavesEventsOutsideTheRangesAlone) {
    const EventInfo f = format();
    EventsManager m;
    m.addEvent(event(100, {{1000, 10}}), f);
    m.getLastEvent().setEventNo(5);
    const EventsManager before = m;
    for (int mode : {0, 1}) {
        EventsManager cut = before;
        cut.cutRanges(ranges({500, 600}), f, DateTimeSpan(1), mode);
        EXPECT_EQ(numbersAndStarts(cut), (std::vector<std::pair<std::int32_t, std::int64_t>>{{1, 100}}))
            << mode;
        EXPECT_EQ(cut.getFirstEvent().getFrames(), before.getFirstEvent().getFrames()) << mode;
    }
    // An unknown mode only renumbers.
    m.cutRanges(ranges({90, 200}), f, DateTimeSpan(1), 2);
    EXPECT_EQ(numbersAndStarts(m), (std::vector<std::pair<std::int32_t, std::int64_t>>{{1, 100}}));
    EXPECT_EQ(m.getFirstEvent().getNofSamples(), 10);
}

}  // namespace
