#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/RecurrenceSetting.hpp"
#include "core/types/DeviceAddr.hpp"
#include "settings/tests/SettingsTestSupport.hpp"

namespace {

using settings::test::MemorySettings;
using vm::platform::SettingsStore;

const std::wstring section = L"Software\\Test";

// Writes `value` under "v" and reads it back into `loaded` with a second stream.
template <class T>
bool roundTrip(MemorySettings& m, T value, T& loaded) {
    {
        auto w = m.writer();
        EXPECT_TRUE(w->open(section));
        EXPECT_TRUE(w->exchange(L"v", value));
    }
    auto r = m.reader();
    EXPECT_TRUE(r->open(section));
    return r->exchange(L"v", loaded);
}

template <class T>
void expectRoundTrip(T value) {
    MemorySettings m;
    T loaded{};
    EXPECT_TRUE(roundTrip(m, value, loaded));
    EXPECT_EQ(loaded, value);
}

TEST(SettingsStream, ValueKindsRoundTripBitForBit) {
    expectRoundTrip(true);
    expectRoundTrip(false);
    expectRoundTrip(-7);
    expectRoundTrip(std::numeric_limits<int>::min());
    expectRoundTrip(0xFFFFFFFFu);
    expectRoundTrip(std::wstring(L"a\\b \"c\"\n\u00e9\u4e2d\U0001F600"));
    expectRoundTrip(std::wstring());
    expectRoundTrip(std::string("utf-8 \xc3\xa9"));
    expectRoundTrip(DateTimeSpan(-123456789012LL));
    expectRoundTrip(std::pair<bool, int>(true, 42));
    expectRoundTrip(std::pair<double, double>(0.5, -1e300));
    expectRoundTrip(std::pair<bool, std::wstring>(true, L"x"));
    expectRoundTrip(std::optional<int>(5));
    expectRoundTrip(std::optional<bool>(false));
    expectRoundTrip(std::map<int, std::wstring>{{-1, L"a"}, {3, L""}, {7, L"c"}});
    expectRoundTrip(std::map<std::wstring, std::wstring>{{L"k", L"v"}});
    for (double d : {0.1, -0.0, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 123456789.125,
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
        MemorySettings m;
        double loaded = 0;
        EXPECT_TRUE(roundTrip(m, d, loaded));
        EXPECT_EQ(std::signbit(loaded), std::signbit(d)) << d;
        EXPECT_EQ(loaded, d);
    }
    MemorySettings m;
    double nan = 0;
    EXPECT_TRUE(roundTrip(m, std::numeric_limits<double>::quiet_NaN(), nan));
    EXPECT_TRUE(std::isnan(nan));
}

TEST(SettingsStream, StoredFormsOfTheValueKinds) {
    MemorySettings m;
    {
        auto w = m.writer();
        ASSERT_TRUE(w->open(section));
        double d = 0.1;
        signed char minusOne = -1;
        unsigned char full = 255;
        bool yes = true;
        DateTimeSpan span(28800000);
        std::optional<double> empty;
        std::pair<bool, int> pair{true, 3};
        w->exchange(L"double", d);
        w->exchange(L"s8", minusOne);
        w->exchange(L"u8", full);
        w->exchange(L"bool", yes);
        w->exchange(L"span", span);
        w->exchange(L"opt", empty);
        w->exchange(L"pair", pair);
        w->writeIpAddress(L"ip", 0x0100007Fu);
    }
    EXPECT_EQ(m.text(section, L"double"), L"0.10000000000000001");
    EXPECT_EQ(m.dword(section, L"s8"), 0xFFFFFFFFu);
    EXPECT_EQ(m.dword(section, L"u8"), 255u);
    EXPECT_EQ(m.dword(section, L"bool"), 1u);
    EXPECT_EQ(m.user().value(section, L"span"), SettingsStore::Value(std::uint64_t{28800000}));
    EXPECT_EQ(m.dword(section, L"opt_opt"), 0u);
    EXPECT_EQ(m.text(section, L"opt_val"), L"0");
    EXPECT_EQ(m.dword(section, L"pair_first"), 1u);
    EXPECT_EQ(m.dword(section, L"pair_second"), 3u);
    EXPECT_EQ(m.text(section, L"ip"), L"127.0.0.1");

    auto r = m.reader();
    ASSERT_TRUE(r->open(section));
    signed char s8 = 0;
    unsigned char u8 = 0;
    EXPECT_TRUE(r->exchange(L"s8", s8));
    EXPECT_TRUE(r->exchange(L"u8", u8));
    EXPECT_EQ(s8, -1);
    EXPECT_EQ(u8, 255);
    // An optional saved empty loads empty though "_val" exists.
    std::optional<double> opt = 2.5;
    EXPECT_TRUE(r->exchange(L"opt", opt));
    EXPECT_FALSE(opt);
    std::uint32_t ip = 0;
    EXPECT_TRUE(r->readIpAddress(L"ip", ip));
    EXPECT_EQ(ip, 0x0100007Fu);
}

TEST(SettingsStream, FailedReadsKeepTheValue) {
    MemorySettings m;
    m.user().setValue(section, L"notNumber", std::wstring(L"1.5x"));
    m.user().setValue(section, L"spaced", std::wstring(L" 1.5"));
    m.user().setValue(section, L"text", std::wstring(L"12"));
    m.user().setValue(section, L"opt_opt", std::uint32_t{1});
    m.user().setValue(section, L"pair_second", std::uint32_t{9});
    m.user().setValue(section, L"ip", std::wstring(L"no address"));
    auto r = m.reader();
    ASSERT_TRUE(r->open(section));

    double d = 7;
    EXPECT_FALSE(r->exchange(L"notNumber", d));
    EXPECT_FALSE(r->exchange(L"spaced", d));
    EXPECT_FALSE(r->exchange(L"missing", d));
    EXPECT_EQ(d, 7);
    int i = 3;
    EXPECT_FALSE(r->exchange(L"text", i));  // a text is no 32-bit value
    EXPECT_EQ(i, 3);
    std::optional<int> opt = 4;  // "_val" missing
    EXPECT_FALSE(r->exchange(L"opt", opt));
    EXPECT_EQ(opt, 4);
    std::pair<bool, int> pair{false, 1};  // "_first" missing: "_second" not read
    EXPECT_FALSE(r->exchange(L"pair", pair));
    EXPECT_EQ(pair.second, 1);
    std::uint32_t ip = 0;
    EXPECT_TRUE(r->readIpAddress(L"ip", ip));
    EXPECT_EQ(ip, 0xFFFFFFFFu);
}

TEST(SettingsStream, DateTimesAreLocaleFree) {
    MemorySettings m;
    DateTime t;
    ASSERT_TRUE(t.SetDate(2024, 3, 5));
    ASSERT_TRUE(t.SetTime(14, 20, 7));
    t += DateTimeSpan(999);  // rounded to whole milliseconds, then cut to seconds
    {
        auto w = m.writer();
        w->open(section);
        w->exchange(L"t", t);
        DateTime invalid(false);
        w->exchange(L"invalid", invalid);
    }
    EXPECT_EQ(m.text(section, L"t"), L"2024-03-05T14:20:07");
    EXPECT_EQ(m.text(section, L"invalid"), L"Infinity");

    struct Row {
        const wchar_t* text;
        bool ok;
    };
    const Row rows[] = {
        {L"2024-03-05T14:20:07", true},
        {L"Infinity", true},
        {L"5.3.2024 14:20:07", false},
        {L"2024-02-30T00:00:00", false},
        {L"2024-03-05T24:00:00", false},
        {L"2024-03-05 14:20:07", false},
        {L"", false},
        {L"2024-03-05T14:20:07Z", false},
    };
    for (const auto& row : rows) {
        m.user().setValue(section, L"x", std::wstring(row.text));
        auto r = m.reader();
        r->open(section);
        DateTime before;
        before.SetDate(2000, 1, 1);
        DateTime value = before;
        EXPECT_EQ(r->exchange(L"x", value), row.ok) << row.text;
        if (!row.ok) {
            EXPECT_EQ(value, before) << row.text;
        }
    }
    auto r = m.reader();
    r->open(section);
    DateTime loaded;
    EXPECT_TRUE(r->exchange(L"invalid", loaded));
    EXPECT_FALSE(loaded.IsValid());
    EXPECT_TRUE(r->exchange(L"t", loaded));
    EXPECT_EQ(settingsDateTimeText(loaded), L"2024-03-05T14:20:07");
}

TEST(SettingsStream, SchedulesAreClampedAndChosenByTheirParts) {
    struct Row {
        const wchar_t* text;
        bool ok;
        int kind, hour, minutes, seconds, weekday, monthDay;
    };
    const Row rows[] = {
        {L"2,7,3", true, 2, 7, 0, 0, 3, 1},     {L"3,25,40", true, 3, 23, 0, 0, 0, 31},
        {L"4,6,75", true, 4, 6, 58, 0, 0, 1},   {L"5,2,0,0", true, 5, 2, 0, 0, 0, 1},
        {L"5,0,0,75", true, 5, 0, 0, 58, 0, 1}, {L"5,0,15,9", true, 5, 0, 15, 0, 0, 1},
        {L"5,0,15", false, 0, 0, 0, 0, 0, 1},   {L"2,7", false, 0, 0, 0, 0, 0, 1},
        {L"1,x,9", true, 1, 0, 0, 0, 0, 1},
    };
    for (const auto& row : rows) {
        MemorySettings m;
        m.user().setValue(section, L"s", std::wstring(row.text));
        auto r = m.reader();
        r->open(section);
        RecurrenceSetting s;
        EXPECT_EQ(r->exchange(L"s", s), row.ok) << row.text;
        EXPECT_EQ(s.kind(), row.kind) << row.text;
        EXPECT_EQ(s.hour(), row.hour) << row.text;
        EXPECT_EQ(s.minutes(), row.minutes) << row.text;
        EXPECT_EQ(s.seconds(), row.seconds) << row.text;
        EXPECT_EQ(s.weekday(), row.weekday) << row.text;
        EXPECT_EQ(s.monthDay(), row.monthDay) << row.text;
    }
    for (const auto& [kind, first, second, text] :
         std::vector<std::tuple<int, int, int, std::wstring>>{{2, 7, 3, L"2,7,3"},
                                                              {3, 9, 31, L"3,9,31"},
                                                              {4, 6, 30, L"4,6,30"},
                                                              {5, 1, 20, L"5,0,20,0"},
                                                              {5, 0, 45, L"5,0,0,45"},
                                                              {1, 8, 0, L"1,8,0"}}) {
        MemorySettings m;
        RecurrenceSetting s;
        s.set(kind, first, second);
        RecurrenceSetting loaded;
        EXPECT_TRUE(roundTrip(m, s, loaded));
        EXPECT_EQ(m.text(section, L"v"), text);
        EXPECT_EQ(loaded, s) << text;
    }
}

TEST(SettingsStream, DeviceAddressesAsText) {
    MemorySettings m;
    DeviceAddr a(DeviceAddr::kindDevice, 0, 0, 7);
    a.setAddress1(0x1A);
    a.setAddress2(0x2B);
    DeviceAddr loaded;
    EXPECT_TRUE(roundTrip(m, a, loaded));
    EXPECT_EQ(m.text(section, L"v"), L"0.0.0.0:0:7:1a:2b");
    EXPECT_EQ(loaded, a);
    m.user().setValue(section, L"v", std::wstring(L"h:1"));
    auto r = m.reader();
    r->open(section);
    DeviceAddr kept;
    EXPECT_FALSE(r->exchange(L"v", kept));
    EXPECT_EQ(kept, DeviceAddr());
}

// A record of the kind vectors hold: its routine fails without "Id".
struct Element {
    int id = 0;
    int extra = 0;
    bool operator==(const Element&) const = default;
    bool serialize(SettingsStream* s, const std::wstring& prefix) {
        const bool ok = s->exchange(prefix + L"Id", id);
        s->exchange(prefix + L"Extra", extra);
        return ok;
    }
};

TEST(SettingsStream, MapsAndVectorsOfRecords) {
    MemorySettings m;
    std::map<int, std::wstring> three{{1, L"a"}, {2, L"b"}, {3, L"c"}};
    {
        auto w = m.writer();
        w->open(section);
        w->exchange(L"m", three);
    }
    EXPECT_EQ(m.user().valueCount(section), 7u);
    EXPECT_EQ(m.dword(section, L"mCount"), 3u);
    EXPECT_EQ(m.dword(section, L"m2Key"), 3u);
    EXPECT_EQ(m.text(section, L"m2Value"), L"c");
    {
        // A shorter map leaves the old entries unless the section was emptied first.
        std::map<int, std::wstring> one{{9, L"z"}};
        auto w = m.writer();
        w->open(section);
        w->exchange(L"m", one);
    }
    EXPECT_EQ(m.user().valueCount(section), 7u);
    {
        auto r = m.reader();
        r->open(section);
        std::map<int, std::wstring> loaded{{5, L"old"}};
        EXPECT_TRUE(r->exchange(L"m", loaded));
        EXPECT_EQ(loaded, (std::map<int, std::wstring>{{9, L"z"}}));
        EXPECT_FALSE(r->exchange(L"none", loaded));
        EXPECT_TRUE(loaded.empty());  // a map is emptied before its count is read
    }

    // Vectors: entry 1 lacks "Extra" (it keeps entry 0's), entry 2 lacks "Id" (left out).
    m.user().setValue(section, L"vCount", std::uint32_t{3});
    m.user().setValue(section, L"v0ValueId", std::uint32_t{10});
    m.user().setValue(section, L"v0ValueExtra", std::uint32_t{77});
    m.user().setValue(section, L"v1ValueId", std::uint32_t{11});
    m.user().setValue(section, L"v2ValueExtra", std::uint32_t{5});
    auto r = m.reader();
    r->open(section);
    std::vector<Element> loaded{{1, 1}};
    EXPECT_TRUE(r->exchange(L"v", loaded));
    EXPECT_EQ(loaded, (std::vector<Element>{{10, 77}, {11, 77}}));
    std::vector<Element> kept{{1, 1}};
    EXPECT_FALSE(r->exchange(L"w", kept));
    EXPECT_EQ(kept, (std::vector<Element>{{1, 1}}));

    std::vector<Element> saved{{1, 2}, {3, 4}};
    std::vector<Element> back;
    MemorySettings fresh;
    EXPECT_TRUE(roundTrip(fresh, saved, back));
    EXPECT_EQ(back, saved);
}

TEST(SettingsStream, DamagedCountsWalkNoFurtherThanTheSection) {
    MemorySettings m;
    m.user().setValue(section, L"vCount", std::uint32_t{0x7FFFFFFF});
    m.user().setValue(section, L"mCount", std::uint32_t{0xFFFFFFFF});
    auto r = m.reader();
    r->open(section);
    std::vector<Element> v;
    EXPECT_TRUE(r->exchange(L"v", v));
    EXPECT_TRUE(v.empty());
    std::map<int, int> map;
    EXPECT_TRUE(r->exchange(L"m", map));
    EXPECT_TRUE(map.empty());
}

}  // namespace
