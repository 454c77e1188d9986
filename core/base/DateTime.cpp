#include "core/base/DateTime.hpp"

#include <boost/container_hash/hash.hpp>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

using vm::platform::FILETIME;
using vm::platform::SYSTEMTIME;
using vm::platform::VARIANT;

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

constexpr Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

constexpr bool isLeap(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr unsigned daysInMonth(std::int64_t y, unsigned m) {
    constexpr unsigned days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

constexpr std::int64_t oleEpoch = daysFromCivil(1899, 12, 30);  // day 0 of the automation date
constexpr std::int64_t fileEpoch = daysFromCivil(1601, 1, 1);
constexpr double minOleDays = -657434.0;  // 0100-01-01
constexpr double maxOleDays = 2958466.0;  // 10000-01-01, excluded

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

bool fieldsInRange(const SYSTEMTIME& st) {
    return st.wMonth >= 1 && st.wMonth <= 12 && st.wDay >= 1 && st.wDay <= daysInMonth(st.wYear, st.wMonth) &&
           st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

// Calendar fields of a count of milliseconds since 1970-01-01.
SYSTEMTIME fieldsFromUnixMs(std::int64_t ms) {
    const std::int64_t days = floorDiv(ms, 86400000);
    std::int64_t rest = ms - days * 86400000;
    const Civil c = civilFromDays(days);
    SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(c.year);
    st.wMonth = static_cast<std::uint16_t>(c.month);
    st.wDay = static_cast<std::uint16_t>(c.day);
    st.wDayOfWeek = static_cast<std::uint16_t>((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    st.wHour = static_cast<std::uint16_t>(rest / 3600000);
    rest %= 3600000;
    st.wMinute = static_cast<std::uint16_t>(rest / 60000);
    rest %= 60000;
    st.wSecond = static_cast<std::uint16_t>(rest / 1000);
    st.wMilliseconds = static_cast<std::uint16_t>(rest % 1000);
    return st;
}

SYSTEMTIME fieldsFromTm(const std::tm& tm, int ms) {
    SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(tm.tm_year + 1900);
    st.wMonth = static_cast<std::uint16_t>(tm.tm_mon + 1);
    st.wDay = static_cast<std::uint16_t>(tm.tm_mday);
    st.wDayOfWeek = static_cast<std::uint16_t>(tm.tm_wday);
    st.wHour = static_cast<std::uint16_t>(tm.tm_hour);
    st.wMinute = static_cast<std::uint16_t>(tm.tm_min);
    st.wSecond = static_cast<std::uint16_t>(std::min(tm.tm_sec, 59));  // a leap second is not a field value
    st.wMilliseconds = static_cast<std::uint16_t>(ms);
    return st;
}

// The automation day count as a position on the time line: the same for days from 1899-12-30 on; before
// it the fraction counts forward from midnight although the day count is negative.
double toLinear(double d) {
    if (!(d < 0.0))
        return d;
    const double t = std::trunc(d);
    return t - (d - t);
}

double fromLinear(double x) {
    if (!(x < 0.0))
        return x;
    double days = std::floor(x);
    double frac = x - days;
    if (frac >= 1.0) {
        days += 1.0;
        frac = 0.0;
    }
    return days == 0.0 ? frac : days - frac;
}

// floor(x), except that a value a few rounding errors below a whole number counts as that number: a day
// count cut to a whole second lies a hair below it, and cutting it again must not lose that second.
double floorSnapped(double x) {
    const double n = std::round(x);
    if (n > x && n - x <= std::fabs(x) * 8 * std::numeric_limits<double>::epsilon())
        return n;
    return std::floor(x);
}

// The time of day as a fraction, counted from midnight whatever the sign of the day count.
double dayFraction(double d) {
    return std::fabs(d - std::trunc(d));
}

}  // namespace

namespace vm::platform {

bool systemTimeToVariantTime(const SYSTEMTIME& st, double& days) {
    if (st.wYear < 100 || st.wYear > 9999 || !fieldsInRange(st))
        return false;
    const auto whole = static_cast<double>(daysFromCivil(st.wYear, st.wMonth, st.wDay) - oleEpoch);
    const double ms = ((st.wHour * 60.0 + st.wMinute) * 60.0 + st.wSecond) * 1000.0 + st.wMilliseconds;
    const double frac = ms / 86400000.0;
    days = whole < 0.0 ? whole - frac : whole + frac;
    return true;
}

bool variantTimeToSystemTime(double days, SYSTEMTIME& st) {
    if (!std::isfinite(days) || days <= minOleDays - 1.0 || days >= maxOleDays)
        return false;
    auto whole = static_cast<std::int64_t>(std::trunc(days));
    auto seconds = static_cast<std::int64_t>(std::floor(dayFraction(days) * 86400.0 + 0.5));
    if (seconds >= 86400) {
        ++whole;
        seconds -= 86400;
    }
    SYSTEMTIME out = fieldsFromUnixMs((whole + oleEpoch) * 86400000 + seconds * 1000);
    if (out.wYear < 100 || out.wYear > 9999)
        return false;
    st = out;
    return true;
}

bool fileTimeToSystemTime(const FILETIME& ft, SYSTEMTIME& st) {
    if (ft.ticks > 0x7FFFFFFFFFFFFFFFull)
        return false;
    st = fieldsFromUnixMs(static_cast<std::int64_t>(ft.ticks / 10000) + fileEpoch * 86400000);
    return true;
}

bool systemTimeToFileTime(const SYSTEMTIME& st, FILETIME& ft) {
    if (st.wYear < 1601 || st.wYear > 30827 || !fieldsInRange(st))
        return false;
    const std::int64_t days = daysFromCivil(st.wYear, st.wMonth, st.wDay) - fileEpoch;
    const std::int64_t ms = ((days * 24 + st.wHour) * 60 + st.wMinute) * 60000 +
                            std::int64_t{st.wSecond} * 1000 + st.wMilliseconds;
    ft.ticks = static_cast<std::uint64_t>(ms) * 10000;
    return true;
}

}  // namespace vm::platform

bool DateTime::setFromSystemTime(const SYSTEMTIME& st) {
    dt = 0.0;
    valid = vm::platform::systemTimeToVariantTime(st, dt);
    if (!valid)
        dt = 0.0;
    return valid;
}

DateTime::DateTime(const SYSTEMTIME& st) {
    setFromSystemTime(st);
}

DateTime::DateTime(const FILETIME& ft) {
    SYSTEMTIME st;
    if (vm::platform::fileTimeToSystemTime(ft, st))
        setFromSystemTime(st);
    else
        valid = false;
}

DateTime::DateTime(const VARIANT& v) {
    switch (v.kind) {
        case VARIANT::Kind::Date:
            dt = v.number;
            valid = true;
            break;
        case VARIANT::Kind::Number:
            // A number is a day count as long as it stays within the dates that can be written.
            valid = std::isfinite(v.number) && v.number > minOleDays - 1.0 && v.number < maxOleDays;
            dt = valid ? v.number : 0.0;
            break;
        case VARIANT::Kind::Bool:
            dt = v.flag ? -1.0 : 0.0;
            valid = true;
            break;
        case VARIANT::Kind::Empty:
            valid = true;
            break;
        case VARIANT::Kind::Text:
            Parse(v.text);
            break;
    }
}

DateTime::DateTime(std::int64_t time64) {
    // Outside these bounds the breakdown could not hold the year.
    constexpr std::int64_t limit = 400LL * 1000 * 366 * 86400;
    if (time64 < -limit || time64 > limit) {
        valid = false;
        return;
    }
    SYSTEMTIME st = fieldsFromUnixMs(floorDiv(time64, 86400) * 86400000);
    const std::int64_t sec = time64 - floorDiv(time64, 86400) * 86400;
    st.wHour = static_cast<std::uint16_t>(sec / 3600);
    st.wMinute = static_cast<std::uint16_t>(sec % 3600 / 60);
    st.wSecond = static_cast<std::uint16_t>(sec % 60);
    setFromSystemTime(st);
}

DateTime::DateTime(std::uint16_t packedDate, std::uint16_t packedTime) {
    SetPacked(packedDate, static_cast<std::uint32_t>(packedTime) * 2);
}

DateTime DateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t secs = static_cast<std::time_t>(floorDiv(ms, 1000));
    std::tm tm{};
    if (!localtime_r(&secs, &tm))
        return DateTime(false);
    return DateTime(fieldsFromTm(tm, static_cast<int>(ms - floorDiv(ms, 1000) * 1000)));
}

bool DateTime::operator==(const DateTime& o) const {
    if (!valid || !o.valid)
        return !valid && !o.valid;
    return toLinear(dt) == toLinear(o.dt);
}

bool DateTime::operator!=(const DateTime& o) const {
    return !(*this == o);
}

bool DateTime::operator<(const DateTime& o) const {
    if (!valid)
        return false;
    if (!o.valid)
        return true;
    return toLinear(dt) < toLinear(o.dt);
}

bool DateTime::operator>(const DateTime& o) const {
    if (!valid)
        return true;
    if (!o.valid)
        return false;
    return toLinear(dt) > toLinear(o.dt);
}

bool DateTime::operator<=(const DateTime& o) const {
    if (!valid)
        return false;
    if (!o.valid)
        return true;
    return toLinear(dt) <= toLinear(o.dt);
}

bool DateTime::operator>=(const DateTime& o) const {
    if (!valid)
        return true;
    if (!o.valid)
        return false;
    return toLinear(dt) >= toLinear(o.dt);
}

DateTimeSpan DateTime::operator-(const DateTime& o) const {
    if (!valid || !o.valid)
        return DateTimeSpan(-1);
    const double ms = std::floor((toLinear(dt) - toLinear(o.dt)) * 24 * 60 * 60 * 1000 + 0.5);
    if (!(std::fabs(ms) < 9.2e18))
        return DateTimeSpan(-1);  // not a number of milliseconds that a span can hold
    return DateTimeSpan(static_cast<std::int64_t>(ms));
}

DateTime DateTime::operator-(const DateTimeSpan& s) const {
    DateTime copy(*this);
    if (valid)
        copy -= s;
    return copy;
}

DateTime DateTime::operator+(const DateTimeSpan& s) const {
    DateTime copy(*this);
    if (valid)
        copy += s;
    return copy;
}

DateTime& DateTime::operator+=(const DateTimeSpan& s) {
    if (valid)
        dt = fromLinear(toLinear(dt) + static_cast<double>(s.span) / MsPerDay);
    return *this;
}

DateTime& DateTime::operator-=(const DateTimeSpan& s) {
    if (valid)
        dt = fromLinear(toLinear(dt) - static_cast<double>(s.span) / MsPerDay);
    return *this;
}

bool DateTime::SetPacked(std::uint16_t packedDate, std::uint32_t secondsOfDay) {
    dt = 0.0;
    if (packedDate == 0) {
        valid = false;
        return false;
    }
    SYSTEMTIME st;
    st.wYear = static_cast<std::uint16_t>(2000 + (packedDate >> 9));
    st.wMonth = static_cast<std::uint16_t>((packedDate >> 5) & 0x0F);
    st.wDay = static_cast<std::uint16_t>(packedDate & 0x1F);
    const std::uint32_t hour = secondsOfDay / 3600;
    if (hour >= 24) {
        valid = false;
        return false;
    }
    st.wHour = static_cast<std::uint16_t>(hour);
    st.wMinute = static_cast<std::uint16_t>(secondsOfDay % 3600 / 60);
    st.wSecond = static_cast<std::uint16_t>(secondsOfDay % 60);
    return setFromSystemTime(st);
}

void DateTime::GetPacked(std::uint16_t& packedDate, std::uint32_t& secondsOfDay) const {
    packedDate = 0;
    secondsOfDay = 0;
    if (!valid)
        return;
    const SYSTEMTIME st = GetSystemTime();
    if (st.wYear == 0)
        return;
    packedDate = static_cast<std::uint16_t>(((st.wYear - 2000) & 0x7F) << 9 | (st.wMonth & 0x0F) << 5 |
                                            (st.wDay & 0x1F));
    secondsOfDay = st.wHour * 3600u + st.wMinute * 60u + st.wSecond;
}

SYSTEMTIME DateTime::GetSystemTime() const {
    SYSTEMTIME st;
    if (!valid)
        return st;
    SYSTEMTIME out;
    if (vm::platform::variantTimeToSystemTime(RoundForDisplay(false).dt, out))
        st = out;
    return st;
}

std::int64_t DateTime::GetTime64() const {
    const SYSTEMTIME st = GetSystemTime();
    if (st.wYear == 0)
        return -1;
    std::tm tm{};
    tm.tm_year = st.wYear - 1900;
    tm.tm_mon = st.wMonth - 1;
    tm.tm_mday = st.wDay;
    tm.tm_hour = st.wHour;
    tm.tm_min = st.wMinute;
    tm.tm_sec = st.wSecond;
    tm.tm_isdst = -1;  // let the time-zone rules decide
    return static_cast<std::int64_t>(std::mktime(&tm));
}

bool DateTime::SetDate(int year, int month, int day) {
    SYSTEMTIME st = GetSystemTime();
    if (year < 0 || year > 0xFFFF || month < 0 || month > 0xFFFF || day < 0 || day > 0xFFFF)
        return false;
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    st.wDay = static_cast<std::uint16_t>(day);
    double days = 0.0;
    if (!vm::platform::systemTimeToVariantTime(st, days))
        return false;
    dt = days;
    valid = true;
    return true;
}

bool DateTime::SetTime(int hour, int minute, int second) {
    SYSTEMTIME st = GetSystemTime();
    if (st.wYear == 0 || hour < 0 || hour > 0xFFFF || minute < 0 || minute > 0xFFFF || second < 0 ||
        second > 0xFFFF)
        return false;
    st.wHour = static_cast<std::uint16_t>(hour);
    st.wMinute = static_cast<std::uint16_t>(minute);
    st.wSecond = static_cast<std::uint16_t>(second);
    double days = 0.0;
    if (!vm::platform::systemTimeToVariantTime(st, days))
        return false;
    dt = days;
    valid = true;
    return true;
}

bool DateTime::SetTimeOfDay(std::int64_t ms) {
    const double whole = std::trunc(dt);
    const double tod = static_cast<double>(ms) * 1.0 / MsPerDay;
    dt = whole < 0.0 ? whole - tod : tod + whole;
    return valid;
}

DateTime DateTime::DatePart() const {
    DateTime copy(*this);
    copy.dt = std::trunc(dt);
    return copy;
}

DateTime DateTime::RoundToSecond() const {
    DateTime copy(*this);
    if (!std::isfinite(dt))
        return copy;
    const double x = toLinear(dt);
    const double t = std::trunc(x);
    copy.dt = fromLinear(t + std::floor((x - t) * 3600 * 24 + 0.5) / 86400);
    return copy;
}

DateTime DateTime::RoundForDisplay(bool round) const {
    DateTime copy(*this);
    if (!std::isfinite(dt))
        return copy;
    double x = toLinear(dt);
    if (round) {
        x = std::floor(x * 3600 * 24 * 1000 + 0.5) / 86400000;
        // Keep a value that lies a hair below a whole millisecond from losing a second below.
        const double ms = x * 3600 * 24 * 1000;
        if (ms - std::floor(ms) >= 0.5)
            x = std::nextafter(x, HUGE_VAL);
    }
    x = floorSnapped(x * 3600 * 24) / 86400;
    copy.dt = fromLinear(x);
    return copy;
}

std::int64_t DateTime::GetMsOfDay() const {
    if (!std::isfinite(dt))
        return 0;
    return static_cast<std::int64_t>(std::floor(dayFraction(dt) * 3600 * 24 * 1000 + 0.5));
}

std::int64_t DateTime::GetSecondsOfDay() const {
    if (!std::isfinite(dt))
        return 0;
    return static_cast<std::int64_t>(std::floor(dayFraction(dt) * 3600 * 24 + 0.5));
}

bool DateTime::ToLocalTime() {
    SYSTEMTIME probe;
    if (!valid || !vm::platform::variantTimeToSystemTime(dt, probe)) {
        valid = false;
        return false;
    }
    // The instant in milliseconds since 1970 (UTC), then its wall-clock time under the zone rules of that
    // instant, so that a summer time stays a summer time whatever the season today.
    const auto unixMs = static_cast<std::int64_t>(
        std::floor((toLinear(dt) - static_cast<double>(-oleEpoch)) * MsPerDay + 0.5));
    const std::time_t secs = static_cast<std::time_t>(floorDiv(unixMs, 1000));
    std::tm tm{};
    if (!localtime_r(&secs, &tm)) {
        valid = false;
        return false;
    }
    return setFromSystemTime(fieldsFromTm(tm, static_cast<int>(unixMs - floorDiv(unixMs, 1000) * 1000)));
}

std::size_t hashSpanPair(const DateTimeSpan& first, const DateTimeSpan& second) {
    std::size_t seed = 0;
    boost::hash_combine(seed, first.span);
    boost::hash_combine(seed, second.span);
    return seed;
}
