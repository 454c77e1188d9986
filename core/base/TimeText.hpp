#pragma once
// The user's date and time forms, taken from a POSIX locale for the time categories without changing
// the process locale. The text forms of the time types themselves are DateTime::Format,
// DateTime::FormatTimeMs and DateTimeSpan::Format.

#include <string>
#include <string_view>

#include "core/base/DateTime.hpp"

namespace vm::platform {

// Chooses the locale whose forms the user forms follow ("de_DE.UTF-8", "C" ...); empty: the one the
// environment names (LC_ALL, LC_TIME, LANG). False, and nothing changed, when the locale is not installed.
bool setUserTimeLocale(std::string_view name);

// The user's short date, always with a four-digit year.
std::wstring formatUserShortDate(const SYSTEMTIME& st);
// The user's time of day forced to 24 hours, without a morning/afternoon marker.
std::wstring formatUserTime24(const SYSTEMTIME& st);

// The user's patterns in the common d/M/y, H/h/m/s/tt notation (at most 64 characters).
std::wstring userShortDatePattern();
std::wstring userTimePattern();

// A POSIX time format turned into 24 hours without a morning/afternoon marker ("%I:%M:%S %p" ->
// "%H:%M:%S"); %r, %X and %T become "%H:%M:%S".
std::string forceTime24(std::string_view posixTimeFormat);

// Reads a date and/or time of day: ISO "2024-03-15 14:05:30.250", or the numbers in the day, month and
// year order of the locale's short date (empty: the user's locale), then h:mm[:ss[.fff]] with an optional
// AM/PM marker. A time alone lies on 1899-12-30; two-digit years 00-29 are 20xx, 30-99 19xx.
bool parseDateTimeText(std::wstring_view text, std::string_view locale, SYSTEMTIME& st);

}  // namespace vm::platform
