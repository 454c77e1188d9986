// Copying the sound of events into another file and pointing the events at the copy, and keeping
// the file and the events consistent when a read fails part-way.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/testsupport/FileBytes.hpp"
#include "core/testsupport/ScratchFile.hpp"
#include "core/types/EventInfo.hpp"
#include "core/types/EventsAudioCopy.hpp"
#include "core/types/EventsManager.hpp"
#include "core/types/tests/EventTestSupport.hpp"

namespace {

namespace fs = std::filesystem;

using event_tests::event;
using event_tests::format;

using vm::testsupport::readAll;
using vm::testsupport::writeFile;

// The bytes of an event's sound as its frames give them in `file`.
std::string soundOf(const EventData& e, const std::string& file) {
    std::string out;
    for (const EventData::EventFrame& f : e.getFrames())
        out += file.substr(static_cast<std::size_t>(f.ofs), static_cast<std::size_t>(f.nofSamples * 2));
    return out;
}

class EventsAudioCopy : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 200; ++i)
            sourceBytes.push_back(static_cast<char>(i));
        writeFile(source, sourceBytes);
    }

    const EventInfo f = format();
    std::string sourceBytes;
    const vm::testsupport::ScratchFile sourceFile{"events-src-"};
    const vm::testsupport::ScratchFile targetFile{"events-dst-"};
    const fs::path& source = sourceFile.path();
    const fs::path& target = targetFile.path();
};

TEST_F(EventsAudioCopy, CopyLaysTheEventsBackToBackWithOneFrameEach) {
    EventsManager from;
    from.addEvent(event(100, {{10, 3}, {60, 2}}), f);
    from.addEvent(event(300, {{150, 4}}), f);
    EventsManager to;
    to.addEvent(event(0, {{0, 1}}), f);  // replaced
    ASSERT_TRUE(copyEventsAudio(from, to, source, target, f, DateTimeSpan(1000)));

    const std::string copied = readAll(target);
    ASSERT_EQ(to.getCount(), 2);
    EXPECT_EQ(to.getFirstEvent().getFrames(), (EventData::Frames{{0, 5, 0}}));
    EXPECT_EQ(to.getLastEvent().getFrames(), (EventData::Frames{{10, 4, 0}}));
    EXPECT_EQ(to.getFirstEvent().getStartTime(), DateTimeSpan(1100));
    EXPECT_EQ(to.getLastEvent().getEventNo(), 2);
    EXPECT_EQ(copied.size(), 18u);
    auto it = from.begin();
    for (const EventData& e : to)
        EXPECT_EQ(soundOf(e, copied), soundOf(*it++, sourceBytes));
}

TEST_F(EventsAudioCopy, CopyStopsAtTheFirstEventWhoseSoundCannotBeRead) {
    EventsManager from;
    from.addEvent(event(100, {{10, 3}}), f);
    from.addEvent(event(200, {{20, 2}, {196, 4}}), f);  // its second frame runs past the file's end
    from.addEvent(event(300, {{40, 2}}), f);
    EventsManager to;
    EXPECT_FALSE(copyEventsAudio(from, to, source, target, f, DateTimeSpan()));
    // Only the event whose sound was written whole, and only its sound in the file.
    ASSERT_EQ(to.getCount(), 1);
    EXPECT_EQ(to.getFirstEvent().getFrames(), (EventData::Frames{{0, 3, 0}}));
    EXPECT_EQ(readAll(target), sourceBytes.substr(10, 6));
}

TEST_F(EventsAudioCopy, CopyWithoutItsFilesFails) {
    EventsManager from;
    from.addEvent(event(100, {{10, 3}}), f);
    EventsManager to = from;
    EXPECT_FALSE(copyEventsAudio(from, to, source / "missing", target, f, DateTimeSpan()));
    EXPECT_TRUE(to.isEmpty());
    EXPECT_FALSE(copyEventsAudio(from, to, source, source / "no-folder" / "x", f, DateTimeSpan()));
}

TEST_F(EventsAudioCopy, AppendCopiesOnlyTheFramesKeptOnTheShiftedTimeLine) {
    writeFile(target, "abcdef");
    EventsManager to;
    to.addEvent(event(1000, {{0, 3}}), f);  // 1000..1002 on the merged time line
    // Unshifted it would start inside the last event; shifted by 1000 ms it overlaps it by 2 ms,
    // which drops its first frame only.
    const EventData e = event(1, {{10, 2}, {60, 3}});
    ASSERT_TRUE(appendEventAudio(e, to, source, target, f, DateTimeSpan(1000)));

    ASSERT_EQ(to.getCount(), 2);
    const EventData& added = to.getLastEvent();
    EXPECT_EQ(added.getEventNo(), 2);
    EXPECT_EQ(added.getStartTime(), DateTimeSpan(1003));
    EXPECT_EQ(added.getFrames(), (EventData::Frames{{6, 3, 0}}));
    EXPECT_EQ(readAll(target), "abcdef" + sourceBytes.substr(60, 6));

    // Shifted clear of the last event: nothing is dropped.
    ASSERT_TRUE(appendEventAudio(e, to, source, target, f, DateTimeSpan(5000)));
    EXPECT_EQ(to.getLastEvent().getFrames(), (EventData::Frames{{12, 5, 0}}));
    EXPECT_EQ(to.getLastEvent().getStartTime(), DateTimeSpan(5001));
    EXPECT_EQ(readAll(target).substr(12), sourceBytes.substr(10, 4) + sourceBytes.substr(60, 6));
}

TEST_F(EventsAudioCopy, AppendThatFailsLeavesTargetAndEventsAsTheyWere) {
    writeFile(target, "abcdef");
    EventsManager to;
    to.addEvent(event(0, {{0, 3}}), f);
    const EventsManager before = to;
    // The sound runs past the end of the source.
    EXPECT_FALSE(appendEventAudio(event(100, {{10, 2}, {198, 5}}), to, source, target, f, DateTimeSpan()));
    EXPECT_EQ(to, before);
    EXPECT_EQ(readAll(target), "abcdef");
    // A target that does not exist is not made.
    EXPECT_FALSE(
        appendEventAudio(event(100, {{10, 2}}), to, source, target.string() + ".none", f, DateTimeSpan()));
    EXPECT_FALSE(fs::exists(target.string() + ".none"));
    EXPECT_EQ(to, before);
}

TEST(NumberToText, DecimalAndHexadecimal) {
    struct Case {
        int value;
        bool hex;
        const wchar_t* text;
    };
    for (const Case& c :
         {Case{0, false, L"0"}, Case{-12, false, L"-12"}, Case{2147483647, false, L"2147483647"},
          Case{255, true, L"0x000000FF"}, Case{-1, true, L"0xFFFFFFFF"}, Case{0, true, L"0x00000000"}})
        EXPECT_EQ(numberToText(c.value, c.hex), c.text);
}

}  // namespace
