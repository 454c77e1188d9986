#include "core/base/DateTimeEx.hpp"

#include <cmath>
#include <exception>

namespace bpt = boost::posix_time;
namespace bg = boost::gregorian;

void DateTimeEx::fromDateTime(const DateTime& t) {
    try {
        DateTime rounded(t);
        if (std::isfinite(t.dt))
            rounded.dt = std::floor(t.dt * 24 * 3600 * 1000 + 0.5) / 86400000;
        const vm::platform::SYSTEMTIME st = rounded.GetSystemTime();
        const bg::date day(st.wYear, st.wMonth, st.wDay);
        setPtime(bpt::ptime(day, bpt::milliseconds(rounded.GetMsOfDay())));
    } catch (const std::exception&) {
        setPtime(bpt::ptime(bg::date(1900, 1, 1)));
    }
}

DateTimeEx DateTimeEx::operator+(const DateTimeSpan& s) const {
    DateTimeEx copy(*this);
    copy += s;
    return copy;
}

DateTimeEx& DateTimeEx::operator+=(const DateTimeSpan& s) {
    setPtime(static_cast<const ptime&>(*this) + bpt::milliseconds(s.span));
    return *this;
}

DateTimeEx& DateTimeEx::operator-=(const DateTimeSpan& s) {
    setPtime(static_cast<const ptime&>(*this) - bpt::milliseconds(s.span));
    return *this;
}

void DateTimeEx::setTimeOfDay(const DateTimeSpan& s) {
    setPtime(bpt::ptime(date(), bpt::milliseconds(s.span)));
}
