#pragma once

#include <cstdint>
#include <optional>

#include "core/types/FilterType.hpp"
#include "core/types/Frequency.hpp"

// A position in a spectrum: a band or line given by its frequency, or a total given by its number.
// Every band or line sorts before every total; bands by frequency, totals by number.
struct FrequencyTotal {
    std::optional<Frequency> freqOpt;
    std::int32_t totalNo = 0;

    FrequencyTotal() = default;
    explicit FrequencyTotal(const Frequency& f) : freqOpt(f) {}
    explicit FrequencyTotal(double hz) : freqOpt(Frequency(hz)) {}
    FrequencyTotal(const FrequencyTotal&) = default;
    FrequencyTotal& operator=(const FrequencyTotal&) = default;
    virtual ~FrequencyTotal() = default;

    static FrequencyTotal total(std::int32_t no) {
        FrequencyTotal t;
        t.totalNo = no;
        return t;
    }

    bool hasFrequency() const { return freqOpt.has_value(); }
    double freq() const { return freqOpt ? freqOpt->f : 0.0; }

    friend bool operator==(const FrequencyTotal& a, const FrequencyTotal& b) {
        if (a.freqOpt.has_value() != b.freqOpt.has_value())
            return false;
        return (!a.freqOpt || a.freqOpt->f == b.freqOpt->f) && a.totalNo == b.totalNo;
    }
    friend bool operator<(const FrequencyTotal& a, const FrequencyTotal& b) {
        if (a.freqOpt)
            return !b.freqOpt || a.freqOpt->f < b.freqOpt->f;
        return !b.freqOpt && a.totalNo < b.totalNo;
    }
    friend bool operator<=(const FrequencyTotal& a, const FrequencyTotal& b) { return a < b || a == b; }
    friend bool operator>(const FrequencyTotal& a, const FrequencyTotal& b) { return !(a <= b); }
    friend bool operator>=(const FrequencyTotal& a, const FrequencyTotal& b) { return !(a < b); }
};

// Key of lists of (position, level) pairs: a band at `freq`, or, with `total` set, the total that has
// this filter.
struct FrequencyTotalEx {
    double freq = 0.0;
    std::optional<FilterType> total;

    FrequencyTotalEx() = default;
    FrequencyTotalEx(double f, std::optional<FilterType> t = std::nullopt) : freq(f), total(t) {}
    FrequencyTotalEx(const FrequencyTotalEx&) = default;
    FrequencyTotalEx& operator=(const FrequencyTotalEx&) = default;
    virtual ~FrequencyTotalEx() = default;
};
