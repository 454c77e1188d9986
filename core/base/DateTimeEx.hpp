#pragma once
// A point in time in the calendar library's form, for code that needs calendar arithmetic. Times are kept
// to the millisecond.

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "core/base/DateTime.hpp"

class DateTimeEx : public boost::posix_time::ptime {
public:
    // Not a date-time.
    DateTimeEx() : ptime(boost::posix_time::not_a_date_time) {}
    explicit DateTimeEx(const DateTime& t) : DateTimeEx() { fromDateTime(t); }
    DateTimeEx(const DateTimeEx&) = default;
    DateTimeEx& operator=(const DateTimeEx&) = default;
    virtual ~DateTimeEx() = default;

    // The time rounded to whole milliseconds; 1900-01-01 00:00:00.000 when the calendar cannot hold it
    // (years outside 1400-9999, an invalid time).
    void fromDateTime(const DateTime& t);
    void assign(const DateTime& t) { fromDateTime(t); }

    DateTimeEx operator+(const DateTimeSpan& s) const;
    DateTimeEx& operator+=(const DateTimeSpan& s);
    DateTimeEx& operator-=(const DateTimeSpan& s);
    // Keeps the date and sets the time of day.
    void setTimeOfDay(const DateTimeSpan& s);

private:
    void setPtime(const ptime& p) { static_cast<ptime&>(*this) = p; }
};
