// Read-only questions to a time axis beyond the record look-ups: record ranges, segments, navigation from
// a cursor, stepping by record time with pauses skipped, steps and pauses, comparisons.

#include <algorithm>
#include <numeric>

#include "core/base/TimeRange.hpp"
#include "core/storage/SeqCommon.hpp"

namespace {

const DateTimeSpan kOne(1);
const DateTimeSpan kNone(-1);

}  // namespace

void SeqCommon::getPeriodRanges(std::vector<DateTimeSpan>& v, bool merge) const {
    v.reserve(v.size() + 2 * periods.size());
    for (const SeqPeriod& p : periods) {
        if (p.recsCount > 0) {
            v.push_back(p.startTime);
            v.push_back(p.getRecordsEnd() - kOne);
        }
    }
    if (merge) {
        joinNearRanges(v);
    }
}

void SeqCommon::getScaledPeriodRanges(std::vector<DateTimeSpan>& v) const {
    if (!scalingFactor) {
        getPeriodRanges(v, true);
        return;
    }
    const std::int64_t k = *scalingFactor;
    for (const SeqPeriod& p : periods) {
        if (p.recsCount > 0) {
            v.push_back(DateTimeSpan((p.startTime.span - 1) / k + 1));
            v.push_back(DateTimeSpan((p.getRecordsEnd().span - 1) / k));
        }
    }
    joinNearRanges(v);
}

std::int64_t SeqCommon::countRecordRanges() const {
    std::vector<DateTimeSpan> v;
    getPeriodRanges(v, true);
    return static_cast<std::int64_t>(v.size() / 2);
}

DateTimeSpan SeqCommon::getLongestRecordRange() const {
    std::vector<DateTimeSpan> v;
    getPeriodRanges(v, true);
    DateTimeSpan best;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        best = std::max(best, v[i + 1] - v[i] + kOne);
    }
    return best;
}

DateTimeSpan SeqCommon::getShortestRecordRange() const {
    std::vector<DateTimeSpan> v;
    getPeriodRanges(v, true);
    DateTimeSpan best;
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        const DateTimeSpan len = v[i + 1] - v[i] + kOne;
        best = i == 0 ? len : std::min(best, len);
    }
    return best;
}

std::int64_t SeqCommon::segmentStartIndex(DateTimeSpan t) const {
    const int p = findPeriodByTime(t);
    if (p < 0) {
        return -1;
    }
    if (p == 0) {
        return periods[0].firstRec;
    }
    int a = p;
    int j = p - 1;
    while (j > 0 && periods[j].breakTime.span < 1) {
        a = j;
        --j;
    }
    return periods[j].breakTime.span > 0 ? periods[a].firstRec : periods[j].firstRec;
}

std::int64_t SeqCommon::segmentEndIndex(DateTimeSpan t) const {
    const int p = findPeriodByTime(t);
    if (p < 0) {
        return -1;
    }
    if (periods[p].breakTime.span > 0) {
        return periods[p].getLastIndex();
    }
    const int n = getPeriodsCount();
    int a = p;
    int j = p + 1;
    while (j < n && periods[j].breakTime.span < 1) {
        a = j;
        ++j;
    }
    return j < n ? periods[j].getLastIndex() : periods[a].getLastIndex();
}

std::int64_t SeqCommon::periodFirstIndexAt(DateTimeSpan t) const {
    const int p = findPeriodByTime(t);
    return p < 0 || periods[p].recsCount <= 0 ? -1 : periods[p].firstRec;
}

std::int64_t SeqCommon::periodLastIndexAt(DateTimeSpan t) const {
    const int p = findPeriodByTime(t);
    return p < 0 || periods[p].recsCount <= 0 ? -1 : periods[p].getLastIndex();
}

std::int64_t SeqCommon::nextPeriodStartIndex(DateTimeSpan t) const {
    const int p = findPeriodByTime(t);
    if (p >= 0 && !periods[p].isInBreak(t)) {
        return periods[std::min(p + 1, getPeriodsCount() - 1)].firstRec;
    }
    return periodFirstIndexAt(getRecordEndTime(getIndexAtOrAfter(t)));
}

std::int64_t SeqCommon::prevPeriodStartIndex(DateTimeSpan t) const {
    const int p = findPeriodByTime(t);
    if (p >= 0 && !periods[p].isInBreak(t)) {
        return periods[std::max(p - 1, 0)].firstRec;
    }
    return periodFirstIndexAt(getRecordEndTime(getIndexAtOrBefore(t)));
}

DateTimeSpan SeqCommon::advanceByRecordTime(DateTimeSpan t, DateTimeSpan d) const {
    if (d.span < 1) {
        return getLastRecordTime() + kOne;
    }
    int i = findPeriodByTime(t);
    if (i < 0) {
        return t + d;
    }
    DateTimeSpan r;  // record time passed
    DateTimeSpan s;  // pause passed
    DateTimeSpan c = t;
    const int n = getPeriodsCount();
    while (r < d && i < n) {
        const SeqPeriod& p = periods[i];
        if (p.contains(c)) {
            r += p.getRecordsEnd() - c;
            if (r >= d) {
                break;
            }
            s += p.breakTime;
        } else {
            s += p.getEndWithBreak() - c;
        }
        c = p.getEndWithBreak();
        ++i;
    }
    return t + std::min(r, d) + s;
}

DateTimeSpan SeqCommon::retreatByRecordTime(DateTimeSpan t, DateTimeSpan d) const {
    if (d.span < 1) {
        return kOne;
    }
    int i = findPeriodByTime(t);
    if (t >= duration) {
        i = getPeriodsCount() - 1;
    }
    if (i < 0) {
        return kNone;
    }
    // x is the exclusive end of the record time still to walk back over.
    DateTimeSpan x = t;
    DateTimeSpan left = d;
    for (; i >= 0; --i) {
        const SeqPeriod& p = periods[i];
        x = std::min(x, p.getRecordsEnd());  // a pause behind the records is passed over
        const DateTimeSpan held = x - p.startTime;
        if (held >= left) {
            return x - left;
        }
        left -= held;
        x = p.startTime;
    }
    return x;
}

DateTimeSpan SeqCommon::retreatByRecordTimeInclusive(DateTimeSpan t, DateTimeSpan d) const {
    if (d.span < 1) {
        return kOne;
    }
    int i = findPeriodByTime(t);
    if (t >= duration) {
        i = getPeriodsCount() - 1;
    }
    if (i < 0) {
        return kNone;
    }
    DateTimeSpan r;
    DateTimeSpan s;
    DateTimeSpan c = t;
    while (r < d && i >= 0) {
        const SeqPeriod& p = periods[i];
        if (p.contains(c)) {
            r += c - p.startTime + kOne;
        } else {
            r += p.getDuration();
            if (p.breakTime.span > 0) {
                s += c - p.getRecordsEnd() + kOne;
            }
        }
        c = p.startTime - kOne;
        --i;
    }
    return t - std::min(r, d) - s;
}

DateTimeSpan SeqCommon::lastStepWithin(DateTimeSpan t, DateTimeSpan limit, DateTimeSpan d) const {
    if (d.span < 1) {
        return getLastRecordTime() + kOne;
    }
    int i = findPeriodByTime(t);
    if (i < 0) {
        return kNone;
    }
    DateTimeSpan b = t;  // last time reached by whole steps
    DateTimeSpan r;      // record time of the step under way
    DateTimeSpan c = t;
    const int n = getPeriodsCount();
    while (i < n) {
        const SeqPeriod& p = periods[i];
        if (p.contains(c)) {
            const DateTimeSpan a = p.getRecordsEnd() - c;
            if (a >= d - r) {
                c += d - r;
                if (c > limit) {
                    break;
                }
                b = c;
                r = DateTimeSpan();
            } else {
                r += a;
                c += a;
            }
        } else {
            c = std::max(c, p.getEndWithBreak());  // the pause is passed over
        }
        if (!p.containsWithBreak(c)) {
            ++i;
        }
    }
    return b;
}

DateTimeSpan SeqCommon::timeOfRecordAfter(DateTimeSpan t, std::int64_t n) const {
    const std::int64_t i = getNearestIndex(t);
    if (i < 0) {
        return kNone;
    }
    const std::int64_t block = std::max<std::int64_t>(n, 1);
    return getRecordTime(i / block * block);
}

DateTimeSpan SeqCommon::timeAfterRecords(DateTimeSpan t, std::int64_t n) const {
    const std::int64_t i = getNearestIndex(t);
    if (i < 0) {
        return kNone;
    }
    const std::int64_t block = std::max<std::int64_t>(n, 1);
    return getRecordEndTime(std::min(i / block * block + block - 1, recsCount - 1));
}

void SeqCommon::expandRangesToRecordBlocks(std::vector<DateTimeSpan>& v, std::int64_t n) const {
    const std::vector<DateTimeSpan> given(v);
    v.clear();
    for (std::size_t i = 0; i + 1 < given.size(); i += 2) {
        const DateTimeSpan a = std::min(timeOfRecordAfter(given[i], n), duration);
        const DateTimeSpan b = std::min(timeAfterRecords(given[i + 1], n), duration);
        if (a.span < 0 || b.span < 0) {
            continue;  // an axis without records has no blocks
        }
        if (v.empty() || v.back() < a) {
            v.push_back(a);
            v.push_back(b);
        } else {
            v.back() = std::max(v.back(), b);
        }
    }
}

void SeqCommon::getBreakTimes(std::vector<DateTimeSpan>& v) const {
    std::set<DateTimeSpan> seen;
    for (const SeqPeriod& p : periods) {
        seen.insert(p.breakTime);
    }
    v.assign(seen.begin(), seen.end());
}

void SeqCommon::collectSteps(std::set<DateTimeSpan>& steps, bool clearFirst) const {
    if (clearFirst) {
        steps.clear();
    }
    for (const SeqPeriod& p : periods) {
        if (p.recsCount > 0) {
            steps.insert(p.step);
        }
    }
}

void SeqCommon::getSteps(std::vector<DateTimeSpan>& v) const {
    std::set<DateTimeSpan> steps;
    collectSteps(steps, true);
    v.assign(steps.begin(), steps.end());
}

DateTimeSpan SeqCommon::getTimeGrid() const {
    std::vector<std::int64_t> values;
    for (const SeqPeriod& p : periods) {
        values.push_back(p.step.span);
        if (p.breakTime.span > 0) {
            values.push_back(p.breakTime.span);
        }
    }
    if (values.empty()) {
        return DateTimeSpan();
    }
    std::int64_t g = values[0];
    for (std::size_t i = 1; i < values.size() && (i == 1 || g >= 2); ++i) {
        g = std::gcd(g, values[i]);
    }
    return DateTimeSpan(g);
}

bool SeqCommon::rangesOnRecordBoundaries(const std::vector<DateTimeSpan>& v) const {
    if (periods.empty() || recsCount <= 0) {
        return true;
    }
    for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
        const int ps = findPeriodByTime(v[i]);
        if (ps >= 0 && !periods[ps].isRecordStart(v[i])) {
            return false;
        }
        const int pe = findPeriodByTime(v[i + 1]);
        if (pe >= 0 && !periods[pe].isRecordEnd(v[i + 1])) {
            return false;
        }
    }
    return true;
}

namespace {

struct Stretch {
    DateTimeSpan start, length, step;
    bool operator==(const Stretch&) const = default;
};

std::vector<Stretch> stretches(const std::vector<SeqPeriod>& periods) {
    std::vector<Stretch> out;
    for (const SeqPeriod& p : periods) {
        if (p.recsCount <= 0) {
            continue;
        }
        if (!out.empty() && out.back().step == p.step &&
            out.back().start + out.back().length == p.startTime) {
            out.back().length += p.getDuration();
        } else {
            out.push_back({p.startTime, p.getDuration(), p.step});
        }
    }
    return out;
}

}  // namespace

bool SeqCommon::hasSameTiming(const SeqCommon& other) const {
    return stretches(periods) == stretches(other.periods);
}
