// The container carries its events, and their state before the first cut, through copies and
// assignment.

#include <gtest/gtest.h>

#include "core/results/Results.hpp"
#include "core/types/EventInfo.hpp"

namespace {

TEST(ResultsEvents, CopiesAndAssignmentCarryTheEvents) {
    Results a;
    EventData e(-1, DateTimeSpan(100));
    e.addFrame(16, 10);
    a.eventsManager.addEvent(e, EventInfo());
    a.orgEventsManager = a.eventsManager;
    a.eventsManager.clear();
    a.eventsManager.addEvent(EventData(-1, DateTimeSpan(500)), EventInfo());

    const Results copy(a);
    EXPECT_EQ(copy.eventsManager, a.eventsManager);
    EXPECT_EQ(copy.orgEventsManager, a.orgEventsManager);

    Results assigned;
    assigned.orgEventsManager.reset();
    assigned = a;
    EXPECT_EQ(assigned.eventsManager, a.eventsManager);
    ASSERT_TRUE(assigned.orgEventsManager);
    EXPECT_EQ(assigned.orgEventsManager->getFirstEvent().getStartTime(), DateTimeSpan(100));

    // Assigning a container without a stored state empties it.
    assigned = Results();
    EXPECT_TRUE(assigned.eventsManager.isEmpty());
    EXPECT_FALSE(assigned.orgEventsManager);
}

}  // namespace
