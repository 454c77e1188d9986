// One event: its length and positions by the recording format, reading its sound through the frames,
// and the edits that cut ranges out of it, split it, and lay its frames out anew.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/types/EventData.hpp"
#include "core/types/EventInfo.hpp"
#include "core/types/tests/EventTestSupport.hpp"

namespace {

using Frame = EventData::EventFrame;

using event_tests::event;
using event_tests::format;

std::vector<DateTimeSpan> ranges(std::initializer_list<std::int64_t> values) {
    std::vector<DateTimeSpan> r;
    for (std::int64_t v : values)
        r.emplace_back(v);
    return r;
}

// Frames chain from sample 0 and the event's count is their sum.
void expectConsistent(const EventData& e) {
    std::int64_t next = 0;
    for (const Frame& f : e.getFrames()) {
        EXPECT_EQ(f.startSample, next);
        next += f.nofSamples;
    }
    EXPECT_EQ(e.getNofSamples(), next);
}

TEST(EventData, FramesChainAndResetKeepsTheNumber) {
    EventData e = event(100, {{1000, 10}, {5000, 20}});
    EXPECT_EQ(e.getFrames(), (EventData::Frames{{1000, 10, 0}, {5000, 20, 10}}));
    EXPECT_EQ(e.getNofSamples(), 30);
    EXPECT_EQ(e.getFirstFrameOffset(), 1000);
    e.setEventNo(4);
    e.reset();
    EXPECT_EQ(e, EventData(4, DateTimeSpan()));
    EXPECT_EQ(e.getFirstFrameOffset(), 0);
    EXPECT_EQ(EventData().getEventNo(), -1);
}

TEST(EventData, TimesAndPositionsFollowTheFrames) {
    const EventData e = event(100, {{1000, 10}, {5000, 20}});
    const EventInfo f = format();
    EXPECT_EQ(e.getDuration(f), DateTimeSpan(30));
    EXPECT_EQ(e.getEndTime(f), DateTimeSpan(130));
    struct Case {
        std::int64_t t;
        std::int64_t pos;
        int index;
    };
    // The end is exclusive; the second frame lies far from the first in the file.
    for (const Case& c : {Case{99, -1, -1}, Case{100, 1000, 0}, Case{109, 1018, 0}, Case{110, 5000, 1},
                          Case{129, 5038, 1}, Case{130, -1, -1}}) {
        int index = 7;
        EXPECT_EQ(e.timeToFilePosition(f, DateTimeSpan(c.t), index), c.pos) << c.t;
        EXPECT_EQ(index, c.index) << c.t;
        EXPECT_EQ(e.containsTime(DateTimeSpan(c.t), f), c.pos >= 0) << c.t;
    }
    for (const Case& c : {Case{-1, -1, -1}, Case{0, 1000, 0}, Case{29, 5038, 1}, Case{30, -1, -1}}) {
        int index = 7;
        EXPECT_EQ(e.sampleToFilePosition(f, c.t, index), c.pos) << c.t;
        EXPECT_EQ(index, c.index) << c.t;
    }
}

TEST(EventData, NoRateMeansNoLengthAndNoPosition) {
    const EventData e = event(100, {{1000, 10}});
    for (std::int32_t tenths : {0, 4, -10000}) {  // 0.4 Hz rounds to nothing
        const EventInfo f = format(tenths);
        int index = 0;
        EXPECT_EQ(e.getDuration(f), DateTimeSpan()) << tenths;
        EXPECT_FALSE(e.containsTime(DateTimeSpan(100), f)) << tenths;
        EXPECT_EQ(e.timeToFilePosition(f, DateTimeSpan(100), index), -1) << tenths;
    }
    EXPECT_FALSE(EventData(1, DateTimeSpan(5)).containsTime(DateTimeSpan(5), format()));
    // 48 kHz stored as tenths: 48000 frames last one second.
    EXPECT_EQ(event(0, {{0, 48000}}).getDuration(format(480000)), DateTimeSpan(1000));
}

// A file whose byte i holds i & 0xFF.
std::string countingBytes(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i & 0xFF);
    return s;
}

TEST(EventData, ReadSamplesFollowsTheFramesThroughTheFile) {
    std::istringstream in(countingBytes(64));
    const EventData e = event(0, {{10, 3}, {40, 2}});
    unsigned char buf[6] = {};
    ASSERT_TRUE(e.readSamples(in, buf, 1, 3, format()));
    // The tail of the first frame (samples 1 and 2), then the next frame's first sample.
    EXPECT_EQ(std::vector<int>(buf, buf + 6), (std::vector<int>{12, 13, 14, 15, 40, 41}));
    // The stream ending at a previous read does not stop the next.
    in.setstate(std::ios::eofbit | std::ios::failbit);
    ASSERT_TRUE(e.readSamples(in, buf, 4, 1, format()));
    EXPECT_EQ(buf[0], 42);
}

TEST(EventData, ReadSamplesFailures) {
    const std::string bytes = countingBytes(50);
    struct Case {
        const char* name;
        EventData e;
        std::int64_t first;
        std::int64_t count;
        EventReadError error;
    };
    const Case cases[] = {
        {"first sample outside", event(0, {{10, 3}}), 3, 1, EventReadError::invalidData},
        {"negative first sample", event(0, {{10, 3}}), -1, 1, EventReadError::invalidData},
        {"more samples than the event holds", event(0, {{10, 3}}), 1, 3, EventReadError::invalidData},
        {"a frame past the end of the file", event(0, {{10, 2}, {48, 4}}), 0, 6, EventReadError::handleEof},
        {"a frame at the end of the file", event(0, {{50, 2}}), 0, 1, EventReadError::handleEof},
        {"a negative offset", event(0, {{-20, 2}}), 0, 1, EventReadError::invalidData},
        // A string stream cannot be positioned past its end.
        {"a frame beyond the stream", event(0, {{100, 2}}), 0, 1, EventReadError::seekOnDevice},
    };
    for (const Case& c : cases) {
        std::istringstream in(bytes);
        std::vector<char> buf(64);
        EventReadError error = EventReadError::none;
        EXPECT_FALSE(c.e.readSamples(in, buf.data(), c.first, c.count, format(), &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(EventData, RemoveRanges) {
    // Frames A: 100..109 ms at 1000, B: 110..129 ms at 5000; ranges remove up to `to` + 1 ms.
    struct Case {
        const char* name;
        std::vector<DateTimeSpan> ranges;
        std::int64_t start;
        EventData::Frames frames;
        bool empty;
    };
    const Case cases[] = {
        {"range before", ranges({10, 19}), 90, {{1000, 10, 0}, {5000, 20, 10}}, false},
        {"range covering the start", ranges({95, 104}), 95, {{1010, 5, 0}, {5000, 20, 5}}, false},
        {"range before and range covering the start",
         ranges({10, 19, 95, 104}),
         85,
         {{1010, 5, 0}, {5000, 20, 5}},
         false},
        {"two ranges inside one frame",
         ranges({112, 113, 120, 121}),
         100,
         {{1000, 10, 0}, {5000, 2, 10}, {5008, 6, 12}, {5024, 8, 18}},
         false},
        {"range across the frame boundary", ranges({105, 114}), 100, {{1000, 5, 0}, {5010, 15, 5}}, false},
        {"range at the end", ranges({125, 200}), 100, {{1000, 10, 0}, {5000, 15, 10}}, false},
        {"range after", ranges({130, 200}), 100, {{1000, 10, 0}, {5000, 20, 10}}, false},
        {"range covering all", ranges({90, 140}), 90, {}, true},
        {"odd value ignored", ranges({10, 19, 50}), 90, {{1000, 10, 0}, {5000, 20, 10}}, false},
        {"no ranges", {}, 100, {{1000, 10, 0}, {5000, 20, 10}}, false},
    };
    for (const Case& c : cases) {
        EventData e = event(100, {{1000, 10}, {5000, 20}});
        EXPECT_EQ(e.removeRanges(c.ranges, format(), DateTimeSpan(1)), c.empty) << c.name;
        EXPECT_EQ(e.getStartTime(), DateTimeSpan(c.start)) << c.name;
        EXPECT_EQ(e.getFrames(), c.frames) << c.name;
        expectConsistent(e);
    }
}

TEST(EventData, RemoveRangesWithoutAFormatKeepsTheSound) {
    // With no rate the sound cannot be placed on the time line: it stays whole, the start moves.
    for (EventInfo f : {format(0), format()}) {
        if (f.samplingRate.f10 != 0)
            f.bitsPerSample = 0;  // no frame size
        EventData e = event(100, {{1000, 10}});
        EXPECT_FALSE(e.removeRanges(ranges({10, 19, 100, 105}), f, DateTimeSpan(1)));
        EXPECT_EQ(e.getStartTime(), DateTimeSpan(90));
        EXPECT_EQ(e.getFrames(), (EventData::Frames{{1000, 10, 0}}));
    }
}

TEST(EventData, SplitAroundDropsTheFramesHoldingTheRangeEnds) {
    // Frames A: 100..109, B: 110..119, C: 120..129 ms.
    const EventData e = event(100, {{1000, 10}, {3000, 10}, {5000, 10}});
    struct Case {
        const char* name;
        std::int64_t from, to;
        bool touched;
        std::optional<EventData> before, after;
    };
    const Case cases[] = {
        {"inside the middle frame", 112, 115, true, event(100, {{1000, 10}}), event(120, {{5000, 10}})},
        {"inside the first frame", 101, 102, true, std::nullopt, event(110, {{3000, 10}, {5000, 10}})},
        {"inside the last frame", 125, 126, true, event(100, {{1000, 10}, {3000, 10}}), std::nullopt},
        {"across the event", 50, 200, true, std::nullopt, std::nullopt},
        {"after the event", 130, 300, false, std::nullopt, std::nullopt},
        {"before the event", 10, 99, false, std::nullopt, std::nullopt},
        {"reversed", 115, 112, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<EventData> before = EventData();
        std::optional<EventData> after = EventData();
        EXPECT_EQ(e.splitAround(DateTimeSpan(c.from), DateTimeSpan(c.to), format(), before, after), c.touched)
            << c.name;
        EXPECT_EQ(before, c.before) << c.name;
        EXPECT_EQ(after, c.after) << c.name;
    }
}

TEST(EventData, RelocateAndMergeFrames) {
    EventData e = event(0, {{1000, 10}, {1020, 5}, {3000, 4}});
    e.mergeContiguousFrames(format());
    EXPECT_EQ(e.getFrames(), (EventData::Frames{{1000, 15, 0}, {3000, 4, 15}}));
    EXPECT_EQ(e.getNofSamples(), 19);
    std::int64_t ofs = 100;
    e.relocateFrames(ofs, format());
    EXPECT_EQ(e.getFrames(), (EventData::Frames{{100, 15, 0}, {130, 4, 15}}));
    EXPECT_EQ(ofs, 138);
    e.mergeContiguousFrames(format());
    EXPECT_EQ(e.getFrames(), (EventData::Frames{{100, 19, 0}}));
}

}  // namespace
