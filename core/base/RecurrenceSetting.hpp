#pragma once
// When something recurs: weekly, monthly, daily at a time of day, or every so many hours, minutes or
// seconds. Every value is clamped into its range when assigned, so a record read from a damaged
// settings text is still a valid one.

class RecurrenceSetting {
public:
    enum Kind { weekly = 2, monthly = 3, daily = 4, interval = 5 };
    // The unit of an interval, as `set` takes it in `first`: hours, minutes, anything else seconds.
    enum IntervalUnit { inSeconds = 0, inMinutes = 1, inHours = 2 };

    // kind weekly: `first` hour, `second` weekday; monthly: hour and month day; daily: hour and minute;
    // interval: `first` the unit, `second` the count; other kinds keep only the hour.
    void set(int kind, int first, int second);

    int kind() const noexcept { return kind_; }
    int seconds() const noexcept { return seconds_; }
    int minutes() const noexcept { return minutes_; }
    int hour() const noexcept { return hour_; }
    int weekday() const noexcept { return weekday_; }
    int monthDay() const noexcept { return monthDay_; }

    void setKind(int kind) noexcept { kind_ = kind; }
    void setSeconds(int value) noexcept;   // 0-58
    void setMinutes(int value) noexcept;   // 0-58
    void setHour(int value) noexcept;      // 0-23
    void setWeekday(int value) noexcept;   // 0-6
    void setMonthDay(int value) noexcept;  // 1-31

    friend bool operator==(const RecurrenceSetting&, const RecurrenceSetting&) = default;

private:
    int kind_ = 0;
    int seconds_ = 0;
    int minutes_ = 0;
    int hour_ = 0;
    int weekday_ = 0;
    int monthDay_ = 1;
};
