#include "core/base/DateTime.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "core/base/DateTimeEx.hpp"
#include "core/testsupport/DateBuilders.hpp"
#include "core/testsupport/ScopedEnv.hpp"

using vm::platform::FILETIME;
using vm::platform::SYSTEMTIME;
using vm::platform::VARIANT;
using vm::testsupport::dateTime;
using vm::testsupport::systemTime;

namespace {

std::string text(const SYSTEMTIME& st) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond, st.wMilliseconds);
    return buf;
}

}  // namespace

TEST(DateTime, CalendarFieldsAndDayCountsRoundTrip) {
    struct Case {
        SYSTEMTIME st;
        double days;
    };
    const Case cases[] = {
        {systemTime(1899, 12, 30), 0.0},
        {systemTime(1899, 12, 30, 12), 0.5},
        {systemTime(1899, 12, 31, 18), 1.75},
        {systemTime(1899, 12, 29), -1.0},
        {systemTime(1899, 12, 29, 6), -1.25},  // before day 0 the fraction still counts from midnight
        {systemTime(1899, 12, 28, 18), -2.75},
        {systemTime(1800, 1, 1, 12), -36522.5},
        {systemTime(100, 1, 1), -657434.0},
        {systemTime(1900, 3, 1), 61.0},  // 1900 is no leap year
        {systemTime(2000, 2, 29), 36585.0},
        {systemTime(2024, 3, 15, 2), 45366.0 + 1.0 / 12},
        {systemTime(9999, 12, 31, 23, 59, 59), 2958465.0 + 86399.0 / 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(text(c.st));
        const DateTime t(c.st);
        ASSERT_TRUE(t.IsValid());
        EXPECT_NEAR(t.GetDays(), c.days, 1e-9);
        EXPECT_EQ(text(t.GetSystemTime()), text(c.st));
    }
    EXPECT_EQ(dateTime(2024, 3, 15).GetSystemTime().wDayOfWeek, 5);  // a Friday
    EXPECT_EQ(dateTime(1899, 12, 30).GetSystemTime().wDayOfWeek, 6);
}

TEST(DateTime, FieldsOutsideTheCalendarDoNotConvert) {
    const SYSTEMTIME bad[] = {systemTime(99, 12, 31),           systemTime(10000, 1, 1),
                              systemTime(2024, 13, 1),          systemTime(2024, 0, 1),
                              systemTime(2023, 2, 29),          systemTime(2024, 4, 31),
                              systemTime(2024, 1, 1, 24),       systemTime(2024, 1, 1, 0, 60),
                              systemTime(2024, 1, 1, 0, 0, 60), systemTime(2024, 1, 0)};
    for (const auto& st : bad) {
        SCOPED_TRACE(text(st));
        const DateTime t(st);
        EXPECT_FALSE(t.IsValid());
        EXPECT_EQ(t.GetDays(), 0.0);
    }
    EXPECT_TRUE(dateTime(2024, 2, 29).IsValid());

    DateTime t = dateTime(2024, 3, 15, 10, 20, 30);
    const double before = t.GetDays();
    EXPECT_FALSE(t.SetDate(2023, 2, 29));
    EXPECT_FALSE(t.SetTime(25, 0, 0));
    EXPECT_EQ(t.GetDays(), before);
    EXPECT_TRUE(t.SetDate(2020, 1, 2));
    EXPECT_EQ(text(t.GetSystemTime()), "2020-01-02 10:20:30.000");
    EXPECT_TRUE(t.SetTime(1, 2, 3));
    EXPECT_EQ(text(t.GetSystemTime()), "2020-01-02 01:02:03.000");
}

TEST(DateTime, InvalidSortsAfterEveryValidTime) {
    const DateTime def;
    const DateTime invalid(false);
    const DateTime otherInvalid = [] {
        DateTime t = dateTime(2024, 1, 1);
        t.setInvalid();
        return t;
    }();
    const DateTime valid = dateTime(2024, 1, 1);

    EXPECT_TRUE(def.IsValid());
    EXPECT_TRUE(def == DateTime());
    EXPECT_TRUE(invalid == otherInvalid);  // day counts do not matter once invalid
    EXPECT_FALSE(invalid == valid);
    EXPECT_FALSE(valid == invalid);
    EXPECT_TRUE(valid != invalid);

    EXPECT_TRUE(valid < invalid);
    EXPECT_FALSE(invalid < valid);
    EXPECT_FALSE(invalid < otherInvalid);
    EXPECT_TRUE(invalid > otherInvalid);
    EXPECT_TRUE(invalid >= otherInvalid);
    EXPECT_FALSE(invalid <= otherInvalid);
    EXPECT_TRUE(valid <= invalid);
    EXPECT_FALSE(valid >= invalid);
    EXPECT_TRUE(invalid > valid);

    DateTime nan;
    nan.SetDays(std::nan(""));
    EXPECT_FALSE(nan == nan);
    EXPECT_FALSE(nan < valid);
    EXPECT_FALSE(valid < nan);
}

TEST(DateTime, OrderAndDifferencesFollowTheTimeLineAcrossDayZero) {
    const DateTime midnight29 = dateTime(1899, 12, 29);     // -1.0
    const DateTime morning29 = dateTime(1899, 12, 29, 6);   // -1.25
    const DateTime evening29 = dateTime(1899, 12, 29, 23);  // -1.958...
    const DateTime dayZero = dateTime(1899, 12, 30, 1);     // 0.0416...
    EXPECT_TRUE(midnight29 < morning29);
    EXPECT_TRUE(morning29 < evening29);
    EXPECT_TRUE(evening29 < dayZero);
    EXPECT_EQ((morning29 - midnight29).span, 6 * 3600000);
    EXPECT_EQ((dayZero - evening29).span, 2 * 3600000);
    EXPECT_EQ((evening29 - dayZero).span, -2 * 3600000);

    DateTime t = dayZero;
    t -= DateTimeSpan(0, 2, 0, 0, 0);
    EXPECT_EQ(text(t.GetSystemTime()), "1899-12-29 23:00:00.000");
    EXPECT_NEAR(t.GetDays(), -1.0 - 23.0 / 24, 1e-12);
    t += DateTimeSpan(0, 26, 0, 0, 0);
    EXPECT_EQ(text(t.GetSystemTime()), "1899-12-31 01:00:00.000");
    EXPECT_EQ(text((morning29 + DateTimeSpan(2, 0, 0, 0, 0)).GetSystemTime()), "1899-12-31 06:00:00.000");
    EXPECT_EQ(text((dateTime(1899, 12, 30, 0, 0, 0, 1) - DateTimeSpan(2)).GetSystemTime()).substr(0, 10),
              "1899-12-29");
}

TEST(DateTime, DifferenceInWholeMillisecondsRoundedHalfUp) {
    const DateTime base = dateTime(2024, 3, 15, 12);
    DateTime later = base;
    EXPECT_EQ((base - base).span, 0);
    later.SetDays(base.GetDays() + 1.4 / DateTime::MsPerDay);
    EXPECT_EQ((later - base).span, 1);
    later.SetDays(base.GetDays() + 1.6 / DateTime::MsPerDay);
    EXPECT_EQ((later - base).span, 2);
    EXPECT_EQ((dateTime(2024, 3, 16, 12) - base).span, 86400000);
    EXPECT_EQ((base - dateTime(2024, 3, 16, 12)).span, -86400000);

    EXPECT_EQ((base - DateTime(false)).span, -1);
    EXPECT_EQ((DateTime(false) - base).span, -1);
    DateTime inf;
    inf.SetDays(HUGE_VAL);
    EXPECT_EQ((inf - base).span, -1);
}

TEST(DateTime, OnlyValidTimesMove) {
    DateTime invalid = dateTime(2024, 3, 15);
    invalid.setInvalid();
    const double days = invalid.GetDays();
    invalid += DateTimeSpan(5000);
    invalid -= DateTimeSpan(7000);
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(invalid.GetDays(), days);
    EXPECT_EQ((invalid + DateTimeSpan(1000)).GetDays(), days);
    EXPECT_FALSE((invalid - DateTimeSpan(1000)).IsValid());

    const DateTime t = dateTime(2024, 3, 15, 23, 59, 59);
    EXPECT_EQ(text((t + DateTimeSpan(1000)).GetSystemTime()), "2024-03-16 00:00:00.000");
    EXPECT_EQ(((t + DateTimeSpan(1234)) - t).span, 1234);
}

TEST(DateTime, PackedInstrumentForm) {
    const std::uint16_t word = (24 << 9) | (3 << 5) | 15;
    const DateTime t(word, std::uint16_t{3600});  // the file keeps seconds halved
    ASSERT_TRUE(t.IsValid());
    EXPECT_EQ(text(t.GetSystemTime()), "2024-03-15 02:00:00.000");

    std::uint16_t date = 0;
    std::uint32_t seconds = 0;
    t.GetPacked(date, seconds);
    EXPECT_EQ(date, word);
    EXPECT_EQ(seconds, 7200u);

    DateTime odd;
    EXPECT_TRUE(odd.SetPacked((127 << 9) | (12 << 5) | 31, 86399));
    EXPECT_EQ(text(odd.GetSystemTime()), "2127-12-31 23:59:59.000");

    const DateTime none(std::uint16_t{0}, std::uint16_t{100});
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetDays(), 0.0);
    none.GetPacked(date, seconds);
    EXPECT_EQ(date, 0);
    EXPECT_EQ(seconds, 0u);

    EXPECT_FALSE(DateTime(word, std::uint16_t{43200}).IsValid());                   // 24:00:00
    EXPECT_FALSE(DateTime((24 << 9) | (13 << 5) | 1, std::uint16_t{0}).IsValid());  // month 13
    EXPECT_FALSE(DateTime((24 << 9) | (2 << 5) | 30, std::uint16_t{0}).IsValid());  // 30 February
}

TEST(DateTime, ConversionsFromOtherTimeForms) {
    EXPECT_EQ(text(DateTime(std::int64_t{0}).GetSystemTime()), "1970-01-01 00:00:00.000");
    EXPECT_EQ(text(DateTime(std::int64_t{1710468000}).GetSystemTime()), "2024-03-15 02:00:00.000");
    EXPECT_EQ(text(DateTime(std::int64_t{-1}).GetSystemTime()), "1969-12-31 23:59:59.000");
    EXPECT_FALSE(DateTime(std::int64_t{300000000000}).IsValid());  // past year 9999

    const DateTime ft(FILETIME{116444736000000000ull + 5'0000'000ull + 2'500'000ull});
    EXPECT_EQ(text(ft.GetSystemTime()), "1970-01-01 00:00:05.000");
    EXPECT_EQ(ft.GetMilliseconds(), 250);
    EXPECT_FALSE(DateTime(FILETIME{0x8000000000000000ull}).IsValid());

    EXPECT_EQ(DateTime(VARIANT::date(-1.25)).GetDays(), -1.25);
    EXPECT_EQ(DateTime(VARIANT::fromNumber(45366.5)).GetDays(), 45366.5);
    EXPECT_FALSE(DateTime(VARIANT::fromNumber(1e9)).IsValid());
    const DateTime fromText(VARIANT::fromText(L"2024-03-15 02:00:00"));
    EXPECT_TRUE(fromText.IsValid());
    EXPECT_EQ(fromText, dateTime(2024, 3, 15, 2));
    EXPECT_FALSE(DateTime(VARIANT::fromText(L"not a date")).IsValid());
}

TEST(DateTime, LocalTimeFollowsTheZoneRulesOfThatInstant) {
    const vm::testsupport::ScopedEnv zone("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    DateTime winter = dateTime(2024, 1, 15, 12);
    DateTime summer = dateTime(2024, 7, 15, 12, 0, 0, 500);
    ASSERT_TRUE(winter.ToLocalTime());
    ASSERT_TRUE(summer.ToLocalTime());
    EXPECT_EQ(text(winter.GetSystemTime()), "2024-01-15 13:00:00.000");
    EXPECT_EQ(text(summer.GetSystemTime()), "2024-07-15 14:00:00.000");
    EXPECT_EQ(summer.GetMilliseconds(), 500);

    DateTime invalid(false);
    EXPECT_FALSE(invalid.ToLocalTime());

    // Calendar fields read as local time give back the instant.
    EXPECT_EQ(dateTime(2024, 7, 15, 14).GetTime64(), 1721044800);
    EXPECT_EQ(DateTime(false).GetTime64(), -1);
}

TEST(DateTime, TimeOfDayAndRounding) {
    struct Case {
        DateTime t;
        std::int64_t msOfDay;
        const char* rounded;   // RoundForDisplay(true)
        const char* toSecond;  // RoundToSecond
    };
    const Case cases[] = {
        {dateTime(2024, 3, 15, 23, 59, 59, 999), 86399999, "2024-03-15 23:59:59", "2024-03-16 00:00:00"},
        {dateTime(2024, 3, 15, 12, 0, 0, 499), 43200499, "2024-03-15 12:00:00", "2024-03-15 12:00:00"},
        {dateTime(2024, 3, 15, 12, 0, 0, 501), 43200501, "2024-03-15 12:00:00", "2024-03-15 12:00:01"},
        {dateTime(2024, 3, 15, 23, 59, 59), 86399000, "2024-03-15 23:59:59", "2024-03-15 23:59:59"},
        {dateTime(1899, 12, 29, 6, 0, 0, 600), 21600600, "1899-12-29 06:00:00", "1899-12-29 06:00:01"},
        {dateTime(1899, 12, 29, 6, 0, 0, 400), 21600400, "1899-12-29 06:00:00", "1899-12-29 06:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rounded);
        EXPECT_EQ(c.t.GetMsOfDay(), c.msOfDay);
        EXPECT_EQ(c.t.GetMilliseconds(), c.msOfDay % 1000);
        EXPECT_EQ(text(c.t.RoundForDisplay(true).GetSystemTime()).substr(0, 19), c.rounded);
        EXPECT_EQ(text(c.t.RoundToSecond().GetSystemTime()).substr(0, 19), c.toSecond);
    }

    // 23:59:59.9996 reaches the next day once rounded to the millisecond.
    DateTime nearMidnight = dateTime(2024, 3, 15);
    nearMidnight.SetDays(nearMidnight.GetDays() + 86399999.6 / DateTime::MsPerDay);
    EXPECT_EQ(text(nearMidnight.RoundForDisplay(true).GetSystemTime()), "2024-03-16 00:00:00.000");
    EXPECT_EQ(text(nearMidnight.RoundForDisplay(false).GetSystemTime()), "2024-03-15 23:59:59.000");
    EXPECT_EQ(text(nearMidnight.GetSystemTime()), "2024-03-15 23:59:59.000");
    // Cutting to whole seconds twice keeps the second.
    EXPECT_EQ(text(nearMidnight.RoundForDisplay(false).RoundForDisplay(false).GetSystemTime()),
              "2024-03-15 23:59:59.000");

    DateTime before = dateTime(1899, 12, 28, 18);
    EXPECT_EQ(text(before.DatePart().GetSystemTime()), "1899-12-28 00:00:00.000");
    EXPECT_TRUE(before.SetTimeOfDay(3 * 3600000LL));
    EXPECT_EQ(text(before.GetSystemTime()), "1899-12-28 03:00:00.000");
    EXPECT_EQ(before.GetSecondsOfDay(), 3 * 3600);
    DateTime after = dateTime(2024, 3, 15, 18);
    EXPECT_TRUE(after.SetTimeOfDay(3 * 3600000 + 250));
    EXPECT_EQ(after.GetMsOfDay(), 3 * 3600000 + 250);
    EXPECT_FALSE(DateTime(false).SetTimeOfDay(0));
}

TEST(DateTime, NowIsAValidRecentTime) {
    const DateTime now = DateTime::Now();
    EXPECT_TRUE(now.IsValid());
    EXPECT_GT(now, dateTime(2020, 1, 1));
}

TEST(DateTimeSpan, PartsKeepTheSignOfTheSpan) {
    const DateTimeSpan s(2, 5, 3, 7, 4);
    EXPECT_EQ(s.span, 2 * 86400000LL + 5 * 3600000LL + 3 * 60000LL + 7000 + 4);
    EXPECT_EQ(s.GetDays(), 2);
    EXPECT_EQ(s.GetHours(), 5);
    EXPECT_EQ(s.GetMinutes(), 3);
    EXPECT_EQ(s.GetSeconds(), 7);
    EXPECT_EQ(s.GetMilliseconds(), 4);
    const DateTimeSpan n = -s;
    EXPECT_EQ(n.GetDays(), -2);
    EXPECT_EQ(n.GetHours(), -5);
    EXPECT_EQ(n.GetMilliseconds(), -4);
    EXPECT_EQ(DateTimeSpan(-1999).GetTotalSeconds(), -1);
    EXPECT_EQ((DateTimeSpan(-7) / 2).span, -3);
    EXPECT_LT(DateTimeSpan(-1), DateTimeSpan(0));
    EXPECT_NE(hashSpanPair(DateTimeSpan(1), DateTimeSpan(2)), hashSpanPair(DateTimeSpan(2), DateTimeSpan(1)));
}

TEST(DateTimeEx, FromDateTimeKeepsWholeMilliseconds) {
    namespace bpt = boost::posix_time;
    DateTime t = dateTime(2024, 3, 15, 2, 0, 0, 123);
    t.SetDays(t.GetDays() + 0.4 / DateTime::MsPerDay);
    const DateTimeEx ex(t);
    EXPECT_EQ(bpt::to_iso_extended_string(ex), "2024-03-15T02:00:00.123000");
    EXPECT_EQ(bpt::to_iso_extended_string(ex + DateTimeSpan(0, 22, 0, 0, 0)), "2024-03-16T00:00:00.123000");

    DateTimeEx moved(t);
    moved.setTimeOfDay(DateTimeSpan(0, 1, 2, 3, 4));
    EXPECT_EQ(bpt::to_iso_extended_string(moved), "2024-03-15T01:02:03.004000");

    const char* fallback = "1900-01-01T00:00:00";
    EXPECT_EQ(bpt::to_iso_extended_string(DateTimeEx(DateTime(false))), fallback);
    EXPECT_EQ(bpt::to_iso_extended_string(DateTimeEx(dateTime(1300, 1, 1))), fallback);
    EXPECT_TRUE(DateTimeEx().is_not_a_date_time());
}
