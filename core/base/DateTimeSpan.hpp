#pragma once
// A signed duration in whole milliseconds: offsets inside a measurement, record steps, durations and the
// bounds of time ranges.

#include <cstddef>
#include <cstdint>
#include <string>

class string_codec;

class DateTimeSpan {
public:
    // Styles of Format: the parts written, largest first ("[d]": days only when not zero).
    enum Style : int {
        DHMSms = 0,    // [d] h m s ms
        HMSms = 1,     // h m s ms
        MSms = 2,      // m s ms
        Sms = 3,       // s ms
        Ms = 4,        // ms
        DHMS = 5,      // [d] h m s
        HMS = 6,       // h m s
        MS = 7,        // m s
        S = 8,         // s
        DHM = 9,       // [d] h m
        HM = 10,       // h m
        M = 11,        // m
        DH = 12,       // [d] h
        H = 13,        // h
        D = 14,        // d, also when 0
        TotalMs = 15,  // the whole span in milliseconds
        TotalS = 16,   // the whole span in seconds with decimals
        Auto = 17,     // each non-zero part
    };
    // Flags of Format.
    static constexpr unsigned ClipAt24h = 0x01;      // clock styles 1, 6, 10, 13: ">24:00:00", "<24:00:00"
    static constexpr unsigned FoldDays = 0x02;       // a positive day count goes into the hours
    static constexpr unsigned NoUnit = 0x04;         // no unit after a single-part value
    static constexpr unsigned UnitEveryPart = 0x08;  // a unit after every part; no padding, no separators
    static constexpr unsigned PointBeforeMs = 0x10;  // "." before milliseconds, not the user's decimal point

    constexpr DateTimeSpan() = default;
    constexpr explicit DateTimeSpan(std::int64_t ms) : span(ms) {}
    constexpr DateTimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds,
                           std::int64_t ms) {
        SetDateTimeSpan(days, hours, minutes, seconds, ms);
    }

    constexpr void SetDateTimeSpan(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                   std::int64_t seconds, std::int64_t ms) {
        span = ms + seconds * 1000 + minutes * 60000 + hours * 3600000 + days * 86400000;
    }

    constexpr std::int64_t GetTotalMilliseconds() const { return span; }
    constexpr std::int64_t GetTotalSeconds() const { return span / 1000; }
    constexpr std::int64_t GetTotalMinutes() const { return GetTotalSeconds() / 60; }
    constexpr std::int64_t GetTotalHours() const { return GetTotalMinutes() / 60; }
    constexpr std::int64_t GetDays() const { return GetTotalHours() / 24; }
    // The parts keep the sign of the span.
    constexpr std::int64_t GetHours() const { return GetTotalHours() % 24; }
    constexpr std::int64_t GetMinutes() const { return GetTotalMinutes() % 60; }
    constexpr std::int64_t GetSeconds() const { return GetTotalSeconds() % 60; }
    constexpr std::int64_t GetMilliseconds() const { return span % 1000; }

    constexpr DateTimeSpan operator+(DateTimeSpan o) const { return DateTimeSpan(span + o.span); }
    constexpr DateTimeSpan operator-(DateTimeSpan o) const { return DateTimeSpan(span - o.span); }
    constexpr DateTimeSpan operator-() const { return DateTimeSpan(-span); }
    constexpr DateTimeSpan& operator+=(DateTimeSpan o) {
        span += o.span;
        return *this;
    }
    constexpr DateTimeSpan& operator-=(DateTimeSpan o) {
        span -= o.span;
        return *this;
    }
    constexpr DateTimeSpan operator*(std::int64_t k) const { return DateTimeSpan(span * k); }
    // Truncates toward zero.
    constexpr DateTimeSpan operator/(std::int64_t k) const { return DateTimeSpan(span / k); }
    constexpr DateTimeSpan& operator*=(std::int64_t k) {
        span *= k;
        return *this;
    }
    constexpr DateTimeSpan& operator/=(std::int64_t k) {
        span /= k;
        return *this;
    }

    constexpr bool operator==(const DateTimeSpan&) const = default;
    constexpr auto operator<=>(const DateTimeSpan&) const = default;

    // Text forms (style 0-17, flags above).
    std::wstring Format(int style, unsigned flags = 0) const;
    std::wstring FormatTo(int style, unsigned flags, string_codec& codec) const;

    std::int64_t span = 0;  // milliseconds; persisted as "span"
};

// Hash of a key made of two spans: hash_combine of both counts in order, from seed 0.
std::size_t hashSpanPair(const DateTimeSpan& first, const DateTimeSpan& second);
