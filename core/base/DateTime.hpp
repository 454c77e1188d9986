#pragma once
// A point in local wall-clock time, held as an OLE Automation date: days since 1899-12-30 00:00 in a
// double, the fraction being the time of day. Before 1899-12-30 the day count is negative and its
// fraction still counts forward from midnight (-1.25 is 1899-12-29 06:00); arithmetic and comparisons
// therefore work on the linear time line, the stored day count keeps the automation form.
// A validity flag marks unknown or unconvertible times; an invalid time sorts after every valid one.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/DateTimeSpan.hpp"

namespace vm::platform {

// Calendar fields of a time (the system's broken-down time record).
struct SYSTEMTIME {
    std::uint16_t wYear = 0;
    std::uint16_t wMonth = 0;      // 1-12
    std::uint16_t wDayOfWeek = 0;  // 0 = Sunday
    std::uint16_t wDay = 0;        // 1-31
    std::uint16_t wHour = 0;
    std::uint16_t wMinute = 0;
    std::uint16_t wSecond = 0;
    std::uint16_t wMilliseconds = 0;
};

// A file time: 100-nanosecond intervals since 1601-01-01 00:00.
struct FILETIME {
    std::uint64_t ticks = 0;
};

// The few kinds of automation value a time can be taken from.
struct VARIANT {
    enum class Kind { Empty, Date, Number, Bool, Text };
    Kind kind = Kind::Empty;
    double number = 0.0;  // Date (a day count) and Number
    bool flag = false;    // Bool
    std::wstring text;    // Text, read in the user's locale

    static VARIANT date(double days) { return {Kind::Date, days, false, {}}; }
    static VARIANT fromNumber(double value) { return {Kind::Number, value, false, {}}; }
    static VARIANT fromBool(bool value) { return {Kind::Bool, 0.0, value, {}}; }
    static VARIANT fromText(std::wstring value) { return {Kind::Text, 0.0, false, std::move(value)}; }
};

// Calendar fields -> day count, following the automation date rules: years 100-9999, every field in its
// range (no rolling over), milliseconds kept. False when the fields do not convert.
bool systemTimeToVariantTime(const SYSTEMTIME& st, double& days);
// Day count -> calendar fields rounded to the nearest second (milliseconds 0), day of week filled in.
// False for a day count outside 100-01-01 .. 9999-12-31 or not finite.
bool variantTimeToSystemTime(double days, SYSTEMTIME& st);
// File time <-> calendar fields (UTC, no time-zone conversion), to the millisecond.
bool fileTimeToSystemTime(const FILETIME& ft, SYSTEMTIME& st);
bool systemTimeToFileTime(const SYSTEMTIME& st, FILETIME& ft);

}  // namespace vm::platform

class DateTime {
public:
    // Flags of Format.
    static constexpr unsigned NoDate = 0x0001;
    static constexpr unsigned NoTime = 0x0002;
    static constexpr unsigned FixedForm = 0x0004;     // "15/03/2024 2:00:00", "." before milliseconds
    static constexpr unsigned FileNameForm = 0x0008;  // "2024_03_15 02_00_00", takes precedence over 4
    static constexpr unsigned WithMs = 0x0010;
    static constexpr unsigned InvalidAsUnknown = 0x8000;  // "???" for an invalid time, not "Infinity"

    static constexpr double MsPerDay = 86400000.0;

    DateTime() = default;
    explicit DateTime(bool valid) : valid(valid) {}
    DateTime(const DateTime&) = default;
    DateTime& operator=(const DateTime&) = default;
    // Its comparisons are virtual, so it is destroyed through its own destructor wherever it is held.
    virtual ~DateTime() = default;
    explicit DateTime(const vm::platform::SYSTEMTIME& st);
    explicit DateTime(const vm::platform::FILETIME& ft);
    explicit DateTime(const vm::platform::VARIANT& v);
    // Seconds since 1970-01-01 UTC, broken down as UTC (no local-time conversion).
    explicit DateTime(std::int64_t time64);
    // The instrument-file form: packed date word and seconds since midnight halved.
    DateTime(std::uint16_t packedDate, std::uint16_t packedTime);

    static DateTime Now();

    virtual bool operator==(const DateTime& o) const;
    virtual bool operator!=(const DateTime& o) const;
    virtual bool operator<(const DateTime& o) const;
    virtual bool operator>(const DateTime& o) const;
    virtual bool operator<=(const DateTime& o) const;
    virtual bool operator>=(const DateTime& o) const;
    // Whole milliseconds, rounded half up; -1 ms when either time is invalid.
    virtual DateTimeSpan operator-(const DateTime& o) const;
    virtual DateTime operator-(const DateTimeSpan& s) const;
    virtual DateTime operator+(const DateTimeSpan& s) const;
    // Only a valid time moves.
    virtual DateTime& operator+=(const DateTimeSpan& s);
    virtual DateTime& operator-=(const DateTimeSpan& s);

    bool IsValid() const { return valid; }
    double GetDays() const { return dt; }
    // Replaces the day count only.
    void SetDays(double days) { dt = days; }
    void setInvalid() { valid = false; }

    // Packed date word and the full seconds since midnight.
    bool SetPacked(std::uint16_t packedDate, std::uint32_t secondsOfDay);
    // Both 0 for an invalid time.
    void GetPacked(std::uint16_t& packedDate, std::uint32_t& secondsOfDay) const;

    // Calendar fields cut down to whole seconds; all 0 for an invalid time.
    vm::platform::SYSTEMTIME GetSystemTime() const;
    // Single calendar fields of GetSystemTime (0 for an invalid time).
    int GetYear() const { return GetSystemTime().wYear; }
    int GetMonth() const { return GetSystemTime().wMonth; }
    int GetDay() const { return GetSystemTime().wDay; }
    int GetDayOfWeek() const { return GetSystemTime().wDayOfWeek; }  // 0 = Sunday
    int GetHour() const { return GetSystemTime().wHour; }
    int GetMinute() const { return GetSystemTime().wMinute; }
    int GetSecond() const { return GetSystemTime().wSecond; }
    // The calendar fields read as local time, as seconds since 1970; -1 when that fails.
    std::int64_t GetTime64() const;
    bool SetDate(int year, int month, int day);
    bool SetTime(int hour, int minute, int second);
    bool SetTimeOfDay(std::int64_t ms);
    DateTime DatePart() const;
    DateTime RoundToSecond() const;
    // To whole milliseconds when round is set, then cut down to whole seconds.
    DateTime RoundForDisplay(bool round) const;
    std::int64_t GetMsOfDay() const;
    std::int64_t GetSecondsOfDay() const;
    std::int64_t GetMilliseconds() const { return GetMsOfDay() % 1000; }
    // Reads the value as UTC and replaces it by the local wall-clock time of that instant.
    bool ToLocalTime();
    // Reads a date (and optional time) written in the given locale (empty: the user's locale).
    bool Parse(std::wstring_view text, std::string_view locale = {});

    // The user locale's short-date and time patterns (empty when the locale cannot be queried).
    static std::wstring GetShortDatePattern();
    static std::wstring GetTimePattern();

    // Text forms.
    std::wstring Format(unsigned flags = 0) const;
    std::wstring FormatTimeMs(int ms, bool fileNameForm, bool point) const;

    double dt = 0.0;    // persisted as "dt"
    bool valid = true;  // persisted as "valid"

private:
    bool setFromSystemTime(const vm::platform::SYSTEMTIME& st);
};
