// Part-file markers: look-ups by time and name, sorted and shifted insertion, re-filling
// placeholders, and cutting ranges out of the time axis.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/types/FileNameMarker.hpp"

namespace {

using Ranges = std::vector<std::int64_t>;

FileNameMarker present(const std::wstring& name, std::int64_t start, std::int64_t duration,
                       std::int64_t ofs = 0) {
    return FileNameMarker(start, name, duration, true, false, ofs);
}
FileNameMarker placeholder(const std::wstring& name, std::int64_t start, std::int64_t duration) {
    return FileNameMarker(start, name, duration, true, true);
}

// (start, duration, offset) of each marker, for compact expectations.
struct Span {
    std::int64_t start;
    std::int64_t duration;
    std::int64_t ofs = 0;
    friend bool operator==(const Span&, const Span&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Span& s) {
        return os << "{" << s.start << ", " << s.duration << ", " << s.ofs << "}";
    }
};
std::vector<Span> spans(const std::vector<FileNameMarker>& markers) {
    std::vector<Span> out;
    out.reserve(markers.size());
    for (const FileNameMarker& m : markers)
        out.push_back({m.startTime, m.duration, m.startTimeOfs});
    return out;
}

TEST(FileNameMarkers, FindByTime) {
    // A placeholder reaching under the present part after it.
    const FileNameMarkersManager list{placeholder(L"M", 1, 300), present(L"P", 201, 200),
                                      present(L"Q", 401, 100)};
    struct Case {
        std::int64_t t;
        int at;       // index found by findAt, -1 for none
        int present;  // index found by findPartAt(t, false)
        int missing;  // index found by findPartAt(t, true)
    } cases[] = {
        {0, -1, -1, -1},    // before the first marker
        {1, 0, -1, 0},      // first millisecond
        {250, 1, 1, 0},     // the placeholder lies before the present part holding the time
        {350, 1, 1, -1},    // only the present part holds it
        {400, 1, 1, -1},    // last millisecond of P
        {401, 2, 2, -1},    // first of Q
        {500, 2, 2, -1},    // last of Q
        {501, -1, -1, -1},  // after the last
    };
    auto index = [&](FileNameMarkersManager::const_iterator it) {
        return it == list.end() ? -1 : static_cast<int>(it - list.begin());
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index(list.findAt(c.t)), c.at) << c.t;
        EXPECT_EQ(index(list.findPartAt(c.t, false)), c.present) << c.t;
        EXPECT_EQ(index(list.findPartAt(c.t, true)), c.missing) << c.t;
    }
    const FileNameMarkersManager none;
    EXPECT_EQ(none.findAt(1), none.end());
    EXPECT_EQ(none.findPartAt(1, true), none.end());
}

TEST(FileNameMarkers, FindByNameIgnoresCaseButNotLength) {
    const FileNameMarkersManager list{present(L"W0001.wav", 1, 10), present(L"w0002.WAV", 11, 10)};
    EXPECT_EQ(list.findByName(L"W0002.wav"), list.begin() + 1);
    EXPECT_EQ(list.findByName(L"w0001.WAV"), list.begin());
    EXPECT_EQ(list.findByName(L"W0001.wa"), list.end());
    EXPECT_EQ(list.findByName(L"W0001.wav "), list.end());
}

TEST(FileNameMarkers, RangesOfPresentAndMissingParts) {
    const FileNameMarkersManager list{
        present(L"A", -50, 100),                       // starts before the axis: reported from 1
        present(L"B", -200, 201),                      // ends at 0: left out
        placeholder(L"C", 101, 50),                    // missing
        present(L"D", 1001, 1),                        // a single millisecond
        FileNameMarker(2001, L"E", 10, false, false),  // not a part
    };
    Ranges out{99, 99};  // cleared first
    list.getPresentRanges(out);
    EXPECT_EQ(out, (Ranges{1, 49, 1001, 1001}));
    list.getMissingRanges(out);
    EXPECT_EQ(out, (Ranges{101, 150}));
    EXPECT_EQ(list.firstPresentPart(), &list[0]);
    EXPECT_TRUE(list.hasMissingParts());
    EXPECT_FALSE(FileNameMarkersManager{present(L"A", 1, 1)}.hasMissingParts());
}

TEST(FileNameMarkers, InsertSortedTrimsItsNeighbours) {
    struct Case {
        const char* what;
        FileNameMarkersManager list;
        FileNameMarker added;
        std::vector<Span> want;
    } cases[] = {
        {"inside the present part before",
         {present(L"A", 1, 1000)},
         present(L"B", 501, 1000),
         {{1, 500}, {501, 1000}}},
        {"same start as the part before",
         {present(L"A", 1001, 500)},
         present(L"B", 1001, 100),
         {{1001, 0}, {1001, 100}}},
        {"reaching into the next part",
         {present(L"A", 2001, 10)},
         present(L"B", 1001, 2000),
         {{1001, 1000}, {2001, 10}}},
        {"a placeholder before is left whole",
         {placeholder(L"A", 1, 1000)},
         present(L"B", 501, 100),
         {{1, 1000}, {501, 100}}},
        {"between two parts",
         {present(L"A", 1, 100), present(L"C", 301, 100)},
         present(L"B", 101, 100),
         {{1, 100}, {101, 100}, {301, 100}}},
    };
    for (Case& c : cases) {
        const FileNameMarker* stored = c.list.insertSorted(c.added);
        EXPECT_EQ(spans(c.list), c.want) << c.what;
        ASSERT_NE(stored, nullptr) << c.what;
        EXPECT_EQ(stored->fileName, L"B") << c.what;
    }
}

TEST(FileNameMarkers, AddPartRefillsPlaceholders) {
    struct Case {
        const char* what;
        FileNameMarker part;
        bool keepGivenStart;
        bool added;
        std::vector<Span> want;
    } cases[] = {
        {"2000 ms off keeps the expected start",
         present(L"w0002", 7001, 500),
         false,
         true,
         {{1, 1000}, {5001, 500}}},
        {"2001 ms off takes the part's start",
         present(L"W0002", 7002, 500),
         false,
         true,
         {{1, 1000}, {7002, 500}}},
        {"earlier by 2000 ms", present(L"W0002", 3001, 500), false, true, {{1, 1000}, {5001, 500}}},
        {"the caller keeps the given start",
         present(L"W0002", 5500, 500),
         true,
         true,
         {{1, 1000}, {5500, 500}}},
        {"a new name replaces the placeholder it falls on",
         present(L"W0009", 4901, 200),
         false,
         true,
         {{1, 1000}, {4901, 200}}},
        {"a new name beside the placeholders",
         present(L"W0009", 2001, 200),
         false,
         true,
         {{1, 1000}, {2001, 200}, {5001, 1000}}},
        {"meets a present part", present(L"W0002", 901, 500), false, false, {{1, 1000}, {5001, 1000}}},
        {"already present", present(L"W0001", 9001, 500), false, false, {{1, 1000}, {5001, 1000}}},
    };
    for (const Case& c : cases) {
        FileNameMarkersManager list{present(L"W0001", 1, 1000), placeholder(L"W0002", 5001, 1000)};
        const FileNameMarker* stored = list.addPart(c.part, c.keepGivenStart);
        EXPECT_EQ(stored != nullptr, c.added) << c.what;
        EXPECT_EQ(spans(list), c.want) << c.what;
        if (stored) {
            EXPECT_FALSE(stored->missingWave) << c.what;
            EXPECT_EQ(stored->fileName, c.part.fileName) << c.what;
        }
    }
}

TEST(FileNameMarkers, InsertShiftedFindsRoomOrRefuses) {
    const FileNameMarkersManager base{present(L"A", 1001, 1000), present(L"C", 5001, 1000)};
    struct Case {
        const char* what;
        FileNameMarker m;
        std::int64_t offset;
        std::int64_t margin;
        bool inserted;
        std::vector<Span> want;
    } cases[] = {
        {"before the first", present(L"B", 1, 500), 0, 0, true, {{1, 500}, {1001, 1000}, {5001, 1000}}},
        {"overlapping the first within the margin",
         present(L"B", 1, 1050),
         0,
         100,
         true,
         {{1, 1000}, {1001, 1000}, {5001, 1000}}},
        {"moved by the offset into the gap",
         present(L"B", 1, 1000),
         2500,
         0,
         true,
         {{1001, 1000}, {2501, 1000}, {5001, 1000}}},
        {"the part before shortened within the margin",
         present(L"B", 1951, 500),
         0,
         100,
         true,
         {{1001, 950}, {1951, 500}, {5001, 1000}}},
        {"after the last, which gives way",
         present(L"B", 5951, 500),
         0,
         100,
         true,
         {{1001, 1000}, {5001, 950}, {5951, 500}}},
        {"the part before overlaps by more than the margin",
         present(L"B", 1801, 500),
         0,
         100,
         false,
         {{1001, 1000}, {5001, 1000}}},
        {"inside the last", present(L"B", 5501, 100), 0, 0, false, {{1001, 1000}, {5001, 1000}}},
        {"trimmed to nothing before the first",
         present(L"B", 901, 100),
         100,
         200,
         false,
         {{1001, 1000}, {5001, 1000}}},
        {"an empty marker leaves the last as it was",
         present(L"B", 5951, 0),
         0,
         100,
         false,
         {{1001, 1000}, {5001, 1000}}},
    };
    for (const Case& c : cases) {
        FileNameMarkersManager list = base;
        const FileNameMarker source = present(L"S", 1, 1);
        EXPECT_EQ(list.insertShifted(c.m, c.offset, &source, c.margin), c.inserted) << c.what;
        EXPECT_EQ(spans(list), c.want) << c.what;
        const auto it = list.findByName(L"B");
        if (it != list.end()) {
            EXPECT_EQ(it->sourceMarker, &source) << c.what;
        }
    }

    // A last marker that would be left shorter than 1 ms goes.
    FileNameMarkersManager shortLast{present(L"A", 1, 100), present(L"C", 1001, 10)};
    EXPECT_TRUE(shortLast.insertShifted(present(L"B", 1001, 100), 0, nullptr, 20));
    EXPECT_EQ(spans(shortLast), (std::vector<Span>{{1, 100}, {1001, 100}}));
}

TEST(FileNameMarkers, MergeShiftsEveryMarker) {
    FileNameMarkersManager list{present(L"A", 1, 1000)};
    const FileNameMarkersManager other{present(L"B", 1, 1000), placeholder(L"C", 1001, 500)};
    list.merge(other, 2000, nullptr, 0);
    EXPECT_EQ(spans(list), (std::vector<Span>{{1, 1000}, {2001, 1000}, {3001, 500}}));
    EXPECT_TRUE(list[2].missingWave);

    // Merged into itself: every marker collides with itself and the list stays.
    list.merge(list, 0, nullptr, 0);
    EXPECT_EQ(list.size(), 3u);
}

TEST(FileNameMarkers, CutOneMarker) {
    using Mode = FileNameMarker::CutMode;
    const FileNameMarker m = present(L"W", 1001, 1000, 50);  // [1001, 2000]
    struct Case {
        const char* what;
        Ranges ranges;
        std::vector<Span> absolute;
        std::vector<Span> collapsing;
    } cases[] = {
        {"no range", {}, {{1001, 1000, 50}}, {{1001, 1000, 50}}},
        {"two ranges before", {1, 100, 201, 300}, {{1001, 1000, 50}}, {{801, 1000, 50}}},
        {"ranges after", {2001, 3000}, {{1001, 1000, 50}}, {{1001, 1000, 50}}},
        {"covering it", {900, 2100}, {}, {}},
        {"exactly it", {1001, 2000}, {}, {}},
        {"inside", {1201, 1300}, {{1001, 200, 50}, {1301, 700, 350}}, {{1001, 200, 50}, {1201, 700, 350}}},
        {"over its start", {901, 1100}, {{1101, 900, 150}}, {{901, 900, 150}}},
        {"over its end", {1901, 2500}, {{1001, 900, 50}}, {{1001, 900, 50}}},
        {"two inside, one before",
         {1, 100, 1101, 1200, 1501, 1600},
         {{1001, 100, 50}, {1201, 300, 250}, {1601, 400, 650}},
         {{901, 100, 50}, {1001, 300, 250}, {1301, 400, 650}}},
        {"touching ranges leave no empty piece",
         {1101, 1200, 1201, 1300},
         {{1001, 100, 50}, {1301, 700, 350}},
         {{1001, 100, 50}, {1101, 700, 350}}},
    };
    for (const Case& c : cases) {
        std::vector<FileNameMarker> out{m};  // cleared first
        EXPECT_EQ(m.cut(c.ranges, out, Mode::absolute), c.absolute.empty()) << c.what;
        EXPECT_EQ(spans(out), c.absolute) << c.what;
        EXPECT_EQ(m.cut(c.ranges, out, Mode::collapsing), c.collapsing.empty()) << c.what;
        EXPECT_EQ(spans(out), c.collapsing) << c.what;
        for (const FileNameMarker& piece : out)
            EXPECT_EQ(piece.fileName, L"W") << c.what;
    }
}

TEST(FileNameMarkers, CutTheListByMode) {
    const FileNameMarkersManager base{present(L"A", 1, 1000), placeholder(L"B", 2001, 1000),
                                      present(L"C", 4001, 100)};
    const Ranges ranges{501, 2500};
    FileNameMarkersManager collapsed = base;
    collapsed.cut(ranges, 0);
    EXPECT_EQ(spans(collapsed), (std::vector<Span>{{1, 500}, {501, 500, 500}, {2001, 100}}));
    EXPECT_TRUE(collapsed[1].missingWave);
    FileNameMarkersManager kept = base;
    kept.cut(ranges, 2);
    EXPECT_EQ(spans(kept), (std::vector<Span>{{1, 500}, {2501, 500, 500}, {4001, 100}}));
}

TEST(FileNameMarkers, ValueIgnoresTheSourceLink) {
    FileNameMarker a = present(L"A", 1, 10, 5);
    FileNameMarker b = a;
    b.sourceMarker = &a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.getEndTime(), 10);
    b.startTimeOfs = 6;
    EXPECT_FALSE(a == b);
}

}  // namespace
