#include "core/base/RecurrenceSetting.hpp"

#include <gtest/gtest.h>

namespace {

TEST(RecurrenceSetting, SetFillsTheFieldsOfEachKindClamped) {
    struct Case {
        int kind, first, second;
        int hour, minutes, seconds, weekday, monthDay;
    };
    const Case cases[] = {
        // kind first second -> hour min sec weekday monthDay
        {2, 7, 3, 7, 0, 0, 3, 1},    {2, 30, 9, 23, 0, 0, 6, 1},  {3, 25, 0, 23, 0, 0, 0, 1},
        {3, 6, 40, 6, 0, 0, 0, 31},  {4, 8, 30, 8, 30, 0, 0, 1},  {4, -3, 59, 0, 58, 0, 0, 1},
        {5, 2, 6, 6, 0, 0, 0, 1},    {5, 2, 48, 23, 0, 0, 0, 1},  {5, 1, 75, 0, 58, 0, 0, 1},
        {5, 0, 30, 0, 0, 30, 0, 1},  {5, 9, 59, 0, 0, 58, 0, 1},  {5, 1, -5, 0, 0, 0, 0, 1},
        {1, 12, 44, 12, 0, 0, 0, 1}, {0, 99, 44, 23, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        RecurrenceSetting r;
        r.set(c.kind, c.first, c.second);
        EXPECT_EQ(r.kind(), c.kind);
        EXPECT_EQ(r.hour(), c.hour) << c.kind << "," << c.first << "," << c.second;
        EXPECT_EQ(r.minutes(), c.minutes) << c.kind << "," << c.first << "," << c.second;
        EXPECT_EQ(r.seconds(), c.seconds) << c.kind << "," << c.first << "," << c.second;
        EXPECT_EQ(r.weekday(), c.weekday) << c.kind << "," << c.first << "," << c.second;
        EXPECT_EQ(r.monthDay(), c.monthDay) << c.kind << "," << c.first << "," << c.second;
    }
}

TEST(RecurrenceSetting, IntervalClearsWhatAnEarlierSettingLeft) {
    RecurrenceSetting r;
    r.set(4, 10, 45);
    r.set(5, 0, 20);  // every 20 seconds: the hour and minute of the daily setting go
    EXPECT_EQ(r.hour(), 0);
    EXPECT_EQ(r.minutes(), 0);
    EXPECT_EQ(r.seconds(), 20);
    r.set(5, 2, 3);  // every 3 hours
    EXPECT_EQ(r.hour(), 3);
    EXPECT_EQ(r.seconds(), 0);
}

}  // namespace
