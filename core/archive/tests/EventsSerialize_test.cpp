// Stored forms of the events of a measurement: a hand-written byte fixture that loads and is written
// again byte for byte, round trips through every archive kind, and damaged events refused.

#include <gtest/gtest.h>

#include <string>

#include <boost/archive/archive_exception.hpp>

#include "core/archive/EventDataSerialize.hpp"
#include "core/archive/EventsManagerSerialize.hpp"
#include "core/archive/tests/ArchiveTestSupport.hpp"
#include "core/types/EventInfo.hpp"

namespace vm::archive::test {
namespace {

using boost::serialization::make_nvp;

// Two events: the first with two runs far apart in the file, the second with one.
EventsManager twoEvents() {
    EventsManager m;
    EventData first(-1, DateTimeSpan(1500));
    first.addFrame(4100, 300);
    first.addFrame(9000, 200);
    EventData second(-1, DateTimeSpan(5000000000LL));
    second.addFrame(20000, 5);
    EventInfo format;
    m.addEvent(first, format);
    m.addEvent(second, format);
    return m;
}

// The stored form of twoEvents(), written by hand.
std::string twoEventsBytes() {
    Bytes b;
    b.header().classInfo(0);                   // EventsManager
    b.classInfo(0).u32(2).u32(0);              // "events": the list's class, count, item version
    b.classInfo(0).i32(1);                     // first event, "eventNo"
    b.classInfo(0).i64(1500);                  // "startTime"
    b.classInfo(0).u32(2).u32(0);              // "frames": the vector's class, count, item version
    b.classInfo(0).i64(4100).i64(300).i64(0);  // "ofs", "nofSamples", "startSample"
    b.i64(9000).i64(200).i64(300);
    b.i64(500);  // "nofSamples"
    b.i32(2).i64(5000000000LL);
    b.u32(1).u32(0).i64(20000).i64(5).i64(0);
    b.i64(5);
    return b.str();
}

TEST(EventsStoredForm, HandWrittenBytesLoadAndAreWrittenAgain) {
    const std::string bytes = twoEventsBytes();
    EventsManager loaded;
    BinaryKind::load(bytes, make_nvp("events", loaded));
    EXPECT_EQ(loaded, twoEvents());
    EXPECT_EQ(BinaryKind::save(make_nvp("events", loaded)), bytes);
}

template <class Kind>
class EventsRoundTrip : public ::testing::Test {};
using Kinds = ::testing::Types<BinaryKind, WideTextFileKind, WideTextStringKind>;
TYPED_TEST_SUITE(EventsRoundTrip, Kinds);

TYPED_TEST(EventsRoundTrip, ManagerAndSingleEvent) {
    const EventsManager m = twoEvents();
    EventsManager empty;
    EventsManager loaded;
    loaded.addEvent(EventData(), EventInfo());  // replaced by what is stored
    EventData event;
    TypeParam::load(TypeParam::save(make_nvp("m", m), make_nvp("e", m.getFirstEvent()), make_nvp("n", empty)),
                    make_nvp("m", loaded), make_nvp("e", event), make_nvp("n", empty));
    EXPECT_EQ(loaded, m);
    EXPECT_EQ(event, m.getFirstEvent());
    EXPECT_TRUE(empty.isEmpty());
}

TEST(EventsStoredForm, FramesThatDoNotAddUpAreRefused) {
    struct Case {
        const char* name;
        std::int64_t secondStart, total;
        bool refused;
    };
    // A run that does not start where the one before ends, or a count that is not their sum.
    for (const Case& c : {Case{"consistent", 300, 500, false}, Case{"gap between runs", 301, 500, true},
                          Case{"count not the sum", 300, 501, true}}) {
        Bytes b;
        b.header().classInfo(0).i32(1).classInfo(0).i64(0);
        b.classInfo(0).u32(2).u32(0).classInfo(0).i64(0).i64(300).i64(0).i64(900).i64(200).i64(c.secondStart);
        b.i64(c.total);
        EventData e;
        e.setEventNo(9);
        if (c.refused) {
            EXPECT_THROW(BinaryKind::load(b.str(), make_nvp("e", e)), boost::archive::archive_exception)
                << c.name;
            EXPECT_EQ(e.getEventNo(), 9) << c.name;  // left as it was
        } else {
            BinaryKind::load(b.str(), make_nvp("e", e));
            EXPECT_EQ(e.getNofSamples(), 500);
        }
    }
}

}  // namespace
}  // namespace vm::archive::test
