#include "core/storage/SeqCommon.hpp"

#include <algorithm>
#include <stdexcept>

namespace {

const DateTimeSpan kOne(1);
const DateTimeSpan kNone(-1);

// The leading pause that stands before the first record of an axis that starts later than time 1.
SeqPeriod leadingPause(DateTimeSpan length) {
    return SeqPeriod(kOne, kOne, 0, 0, 0, length);
}

void widenSteps(DateTimeSpan step, DateTimeSpan& minStep, DateTimeSpan& maxStep) {
    minStep = minStep.span < 1 ? step : std::min(minStep, step);
    maxStep = std::max(maxStep, step);
}

}  // namespace

void SeqCommon::reset() {
    recsCount = 0;
    duration = DateTimeSpan();
    periods.clear();
    minStep = DateTimeSpan();
    maxStep = DateTimeSpan();
    scalingFactor.reset();
}

void SeqCommon::recomputeSteps() {
    minStep = DateTimeSpan();
    maxStep = DateTimeSpan();
    for (const SeqPeriod& p : periods) {
        if (p.recsCount > 0) {
            widenSteps(p.step, minStep, maxStep);
        }
    }
}

// ---- Look-ups ------------------------------------------------------------------------------------------

int SeqCommon::nextNonEmptyPeriod(int i) const {
    const int n = getPeriodsCount();
    int j = std::max(i + 1, 0);  // a start before the list means "from the first period"
    while (j < n && periods[j].recsCount <= 0) {
        ++j;
    }
    return j < n ? j : -1;
}

int SeqCommon::prevNonEmptyPeriod(int n) const {
    int j = std::min(n, getPeriodsCount()) - 1;  // an end past the list means "up to the last period"
    while (j > 0 && periods[j].recsCount <= 0) {
        --j;
    }
    if (j < 0) {
        return -1;
    }
    if (j > 0) {
        return j;
    }
    return periods[0].recsCount > 0 ? 0 : -1;
}

int SeqCommon::findPeriodByTime(DateTimeSpan t) const {
    int lo = 0;
    int hi = getPeriodsCount() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (t < periods[mid].startTime) {
            hi = mid - 1;
        } else if (periods[mid].containsWithBreak(t)) {
            return mid;
        } else {
            lo = mid + 1;
        }
    }
    return -1;
}

int SeqCommon::findPeriodByIndex(std::int64_t i) const {
    int lo = 0;
    int hi = getPeriodsCount() - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (i >= periods[mid].firstRec) {
            if (periods[mid].containsIndex(i)) {
                return mid;
            }
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return -1;
}

std::int64_t SeqCommon::getIndexAt(DateTimeSpan t) const {
    DateTimeSpan step;
    return getIndexAndStepAt(t, step);
}

std::int64_t SeqCommon::getIndexAndStepAt(DateTimeSpan t, DateTimeSpan& step) const {
    if (recsCount <= 0) {
        return -1;
    }
    const int p = findPeriodByTime(t);
    if (p < 0 || periods[p].isInBreak(t)) {
        return -1;
    }
    step = periods[p].step;
    return periods[p].getIndex(t);
}

std::int64_t SeqCommon::getIndexAtOrBefore(DateTimeSpan t) const {
    if (recsCount <= 0 || periods.empty()) {
        return -1;
    }
    int p = findPeriodByTime(t);
    if (p < 0) {
        return t < periods.front().startTime ? -1 : recsCount - 1;
    }
    if (periods[p].contains(t)) {
        return periods[p].getIndex(t);
    }
    if (periods[p].recsCount <= 0) {
        p = prevNonEmptyPeriod(p);
    }
    return p >= 0 ? periods[p].getLastIndex() : -1;
}

std::int64_t SeqCommon::getIndexAtOrAfter(DateTimeSpan t) const {
    if (recsCount <= 0 || periods.empty()) {
        return -1;
    }
    int p = findPeriodByTime(t);
    if (p < 0) {
        return t < periods.front().startTime ? 0 : -1;
    }
    if (periods[p].contains(t)) {
        return periods[p].getIndex(t);
    }
    p = nextNonEmptyPeriod(p);
    return p >= 0 ? periods[p].firstRec : -1;
}

std::int64_t SeqCommon::getNearestIndex(DateTimeSpan t, int* period) const {
    if (period != nullptr) {
        *period = -1;
    }
    if (recsCount <= 0 || periods.empty()) {
        return -1;
    }
    const int p = findPeriodByTime(t);
    if (p < 0) {
        if (t < periods.front().startTime) {
            if (period != nullptr) {
                *period = nextNonEmptyPeriod(-1);
            }
            return 0;
        }
        // Past the end: the period out names the period of the last record, not a trailing pause.
        if (period != nullptr) {
            *period = lastNonEmptyPeriod();
        }
        return recsCount - 1;
    }
    if (periods[p].contains(t)) {
        if (period != nullptr) {
            *period = p;
        }
        return periods[p].getIndex(t);
    }
    const int e = periods[p].recsCount > 0 ? p : prevNonEmptyPeriod(p);
    const int f = nextNonEmptyPeriod(p);
    int chosen;
    if (e < 0) {
        if (f < 0) {
            return -1;
        }
        chosen = f;
    } else if (f >= 0 && !(t - periods[e].getLastTime() < periods[f].startTime - t)) {
        chosen = f;  // the later record wins on equal distance
    } else {
        chosen = e;
    }
    if (period != nullptr) {
        *period = chosen;
    }
    return chosen == f ? periods[f].firstRec : periods[e].getLastIndex();
}

DateTimeSpan SeqCommon::getNearestRecordEnd(DateTimeSpan t) const {
    if (recsCount <= 0 || periods.empty()) {
        return kNone;
    }
    const int p = findPeriodByTime(t);
    if (p < 0) {
        if (t < periods.front().startTime) {
            return kNone;
        }
        // Past the end: the end of the last record, also behind a trailing pause period.
        const int last = lastNonEmptyPeriod();
        return last >= 0 ? periods[last].getLastTime() : kNone;
    }
    if (periods[p].contains(t)) {
        return periods[p].getEndTime(periods[p].getIndex(t));
    }
    const int e = periods[p].recsCount > 0 ? p : prevNonEmptyPeriod(p);
    const int f = nextNonEmptyPeriod(p);
    if (e < 0) {
        return f < 0 ? kNone : periods[f].startTime;
    }
    if (f < 0 || t - periods[e].getLastTime() < periods[f].startTime - t) {
        return periods[e].getLastTime();
    }
    return periods[f].startTime;
}

DateTimeSpan SeqCommon::getNearestRecordStart(DateTimeSpan t) const {
    if (recsCount <= 0 || periods.empty()) {
        return kNone;
    }
    const int p = findPeriodByTime(t);
    if (p < 0) {
        if (t < periods.front().startTime) {
            return getFirstRecordTime();
        }
        const int last = lastNonEmptyPeriod();
        return last >= 0 ? periods[last].getLastRecordStart() : kNone;
    }
    if (periods[p].contains(t)) {
        return periods[p].getTime(periods[p].getIndex(t));
    }
    const int e = periods[p].recsCount > 0 ? p : prevNonEmptyPeriod(p);
    const int f = nextNonEmptyPeriod(p);
    if (e < 0) {
        return f < 0 ? kNone : periods[f].startTime;
    }
    if (f < 0 || t - periods[e].getLastRecordStart() < periods[f].startTime - t) {
        return periods[e].getLastRecordStart();
    }
    return periods[f].startTime;
}

DateTimeSpan SeqCommon::getRecordEndTime(std::int64_t i, int* period) const {
    if (period != nullptr) {
        *period = -1;
    }
    if (recsCount <= 0) {
        return kNone;
    }
    const int p = findPeriodByIndex(i);
    if (p < 0) {
        return kNone;
    }
    if (period != nullptr) {
        *period = p;
    }
    return periods[p].getEndTime(i);
}

DateTimeSpan SeqCommon::getRecordTime(std::int64_t i, int* period) const {
    if (period != nullptr) {
        *period = -1;
    }
    if (recsCount <= 0) {
        return kNone;
    }
    const int p = findPeriodByIndex(i);
    if (p < 0) {
        return kNone;
    }
    if (period != nullptr) {
        *period = p;
    }
    return periods[p].getTime(i);
}

void SeqCommon::getRecordRange(DateTimeSpan t1, DateTimeSpan t2, std::int64_t& first,
                               std::int64_t& last) const {
    first = getIndexAtOrAfter(t1);
    last = getIndexAtOrBefore(t2);
    if (first >= 0 && getRecordTime(first) > t2) {
        first = -1;
    }
    if (last >= 0 && getRecordEndTime(last) < t1) {
        last = -1;
    }
}

void SeqCommon::getScaledRecordRange(DateTimeSpan t1, DateTimeSpan t2, std::int64_t& first,
                                     std::int64_t& last) const {
    if (!scalingFactor) {
        getRecordRange(t1, t2, first, last);
        return;
    }
    const std::int64_t k = *scalingFactor;
    first = getIndexAtOrAfter((t1 - kOne) * k + kOne);
    last = getIndexAtOrBefore(t2 * k);
}

void SeqCommon::getRecordRangeByStart(DateTimeSpan t1, DateTimeSpan t2, std::int64_t& first,
                                      std::int64_t& last) const {
    first = -1;
    last = -1;
    if (periods.empty()) {
        return;
    }
    int a = findPeriodByTime(t1);
    int b = findPeriodByTime(t2);
    // A range that begins after the axis or ends before it holds no record start.
    if ((a < 0 && t1 >= periods.front().startTime) || (b < 0 && t2 < periods.front().startTime)) {
        return;
    }
    a = std::max(a, 0);
    if (b < 0) {
        b = getPeriodsCount() - 1;
    }
    const SeqPeriod& pa = periods[a];
    const SeqPeriod& pb = periods[b];
    const DateTimeSpan ta = std::max(t1, pa.startTime);
    const DateTimeSpan tb = std::min(t2, pb.getEndWithBreak());
    std::int64_t f;
    if (pa.contains(ta)) {
        f = pa.getIndex(ta);
        if (pa.getTime(f) < t1) {
            ++f;
        }
    } else {
        f = pa.getLastIndex() + 1;
    }
    const std::int64_t l = pb.contains(tb) ? pb.getIndex(tb) : pb.getLastIndex();
    if (f >= 0 && l >= 0 && l >= f) {
        first = f;
        last = l;
    }
}

DateTimeSpan SeqCommon::getRecordsSpan(std::int64_t first, std::int64_t last) const {
    DateTimeSpan total;
    if (last < 0) {
        last = recsCount - 1;
    }
    std::int64_t cur = first;
    while (cur <= last) {
        const int p = findPeriodByIndex(cur);
        if (p < 0) {
            break;
        }
        const SeqPeriod& per = periods[p];
        const std::int64_t n = per.containsIndex(last) ? last - cur + 1 : per.getLastIndex() - cur + 1;
        total += per.step * n;
        cur += n;
        if (n < 1) {
            break;
        }
    }
    return total;
}

bool SeqCommon::isContinuous() const {
    for (std::size_t i = 0; i + 1 < periods.size(); ++i) {
        if (periods[i].breakTime.span > 0) {
            return false;
        }
    }
    return true;
}

bool SeqCommon::hasConstantStep() const {
    return maxStep == minStep;
}

// ---- Simple queries ------------------------------------------------------------------------------------

DateTimeSpan SeqCommon::getStartTime() const {
    return periods.empty() ? DateTimeSpan() : periods.front().startTime;
}

DateTimeSpan SeqCommon::getFirstRecordTime() const {
    return getRecordTime(0);
}

DateTimeSpan SeqCommon::getFirstRecordEndTime() const {
    return getRecordEndTime(0);
}

DateTimeSpan SeqCommon::getLastRecordTime() const {
    const int p = findPeriodByIndex(recsCount - 1);
    return p < 0 ? kNone : periods[p].getLastTime();
}

DateTimeSpan SeqCommon::getLastRecordStep() const {
    const int p = findPeriodByIndex(recsCount - 1);
    return p < 0 ? DateTimeSpan() : periods[p].step;
}

DateTimeSpan SeqCommon::getTotalRecordTime() const {
    DateTimeSpan total;
    for (const SeqPeriod& p : periods) {
        total += p.getDuration();
    }
    return total;
}

std::int64_t SeqCommon::getFilePosOf(std::int64_t i, std::uint32_t recSize) const {
    const int p = findPeriodByIndex(i);
    return p < 0 ? 0 : periods[p].getFilePos(i, recSize);
}

std::int64_t SeqCommon::getLastRecordFilePos(std::uint32_t recSize) const {
    const int p = findPeriodByIndex(recsCount - 1);
    return p < 0 ? 0 : periods[p].getFilePos(periods[p].getLastIndex(), recSize);
}

void SeqCommon::getTimeRange(std::vector<DateTimeSpan>& out) const {
    out.clear();
    out.push_back(getStartTime());
    out.push_back(getStartTime() + duration - kOne);
}

// ---- Building and appending ----------------------------------------------------------------------------

bool SeqCommon::addPeriod(const SeqPeriod& p) {
    // A period whose count is not known yet would throw recsCount off; it is added once closed.
    if (p.recsCount < 0) {
        return false;
    }
    if (p.recsCount == 0 && p.breakTime.span < 1) {
        return false;
    }
    if (p.recsCount > 0 || periods.empty() || p.startTime != periods.back().getEndWithBreak()) {
        periods.push_back(p);
    } else {
        periods.back().breakTime += p.breakTime;  // a pause right after the last period lengthens its break
    }
    recsCount += p.recsCount;
    duration += p.getDurationWithBreak();
    if (p.recsCount > 0) {
        widenSteps(p.step, minStep, maxStep);
    }
    return true;
}

bool SeqCommon::appendPeriod(const SeqPeriod& p, std::uint32_t recSize) {
    if (p.recsCount < 0) {
        return false;
    }
    if (periods.empty()) {
        if (!addPeriod(p)) {
            return false;
        }
        // The leading pause is counted in duration, so that duration stays the axis's end less 1.
        const DateTimeSpan start = periods.front().startTime;
        normalizeStart();
        if (start > kOne) {
            duration += start - kOne;
        }
        return true;
    }
    SeqPeriod& last = periods.back();
    // Group marks stay on their own periods: merging would spread them over the other's records.
    const bool merge = last.flags == 0 && p.flags == 0 && last.canAppend(p, recSize);
    if (!merge) {
        return appendWithGap(p);
    }
    last.recsCount += p.recsCount;
    recsCount += p.recsCount;
    duration += last.step * p.recsCount;
    return true;
}

bool SeqCommon::appendWithGap(const SeqPeriod& p) {
    if (periods.empty()) {
        return addPeriod(p);
    }
    if (p.recsCount < 0) {
        return false;
    }
    SeqPeriod& last = periods.back();
    const DateTimeSpan b = last.breakTime;
    const DateTimeSpan gap = p.startTime - last.getRecordsEnd();
    if (gap.span >= 0) {
        last.breakTime = gap;
        duration += gap - b;
        return addPeriod(p);
    }
    const DateTimeSpan overlap = -gap;
    if (p.recsCount == 1 && overlap < p.getDuration()) {
        // A single record that begins inside the last records is moved to their end and shortened.
        SeqPeriod moved(p);
        moved.startTime += overlap;
        moved.step -= overlap;
        last.breakTime = DateTimeSpan();
        duration -= b;
        return addPeriod(moved);
    }
    return false;
}

bool SeqCommon::normalizeStart() {
    if (periods.empty()) {
        return false;
    }
    SeqPeriod& first = periods.front();
    if (first.startTime > kOne) {
        if (first.recsCount <= 0) {
            first.breakTime += first.startTime - kOne;
            first.startTime = kOne;
        } else {
            periods.insert(periods.begin(), leadingPause(first.startTime - kOne));
        }
    }
    return true;
}

bool SeqCommon::setDuration(DateTimeSpan d, bool scaled) {
    if (scaled && scalingFactor) {
        d *= *scalingFactor;
    }
    if (d > duration) {
        if (periods.empty()) {
            periods.push_back(leadingPause(DateTimeSpan()));
        }
        periods.back().breakTime += d - duration;
    } else {
        if (periods.empty() || periods.back().breakTime < duration - d) {
            return false;  // only a trailing pause can be given up
        }
        periods.back().breakTime -= duration - d;
        if (periods.back().getDurationWithBreak().span < 1) {
            removeLastPeriod();
        }
    }
    duration = d;
    return true;
}

void SeqCommon::removeLastPeriod() {
    if (periods.empty()) {
        return;
    }
    const SeqPeriod& last = periods.back();
    recsCount -= last.recsCount;
    duration -= last.getDurationWithBreak();
    periods.pop_back();
    recomputeSteps();
}

bool SeqCommon::removeLastPeriod(SeqPeriod& taken) {
    if (periods.empty()) {
        return false;
    }
    taken = periods.back();
    removeLastPeriod();
    return true;
}

void SeqCommon::insertPeriod(int pos, const SeqPeriod& p) {
    const auto at = std::clamp(pos, 0, getPeriodsCount());
    periods.insert(periods.begin() + at, p);
}

void SeqCommon::recomputeDuration() {
    if (!periods.empty()) {
        duration = periods.back().getEndWithBreak() - kOne;
    }
}

void SeqCommon::shift(DateTimeSpan d) {
    if (scalingFactor) {
        d *= *scalingFactor;
    }
    for (SeqPeriod& p : periods) {
        p.startTime += d;
    }
    duration += d;
}

void SeqCommon::shiftKeepingStart(DateTimeSpan d) {
    if (periods.empty()) {
        return;
    }
    shift(d);
    if (scalingFactor) {
        d *= *scalingFactor;  // the leading pause gives up what shift moved, in axis units
    }
    SeqPeriod& first = periods.front();
    if (first.startTime > kOne) {
        normalizeStart();
        return;
    }
    if (first.startTime == kOne || first.recsCount > 0) {
        return;  // records that start before 1 are left where the shift put them
    }
    const DateTimeSpan b = std::min(d, first.breakTime);
    first.startTime -= b;
    first.breakTime += b;
    // A pause shorter than the shift is used up; it never becomes negative.
    if (first.breakTime.span <= 0) {
        periods.erase(periods.begin());
    }
}

bool SeqCommon::cutHead(DateTimeSpan d) {
    const DateTimeSpan t0 = getFirstRecordTime() - kOne;
    if (recsCount <= 0 || t0 < d) {
        return false;
    }
    const auto firstWithRecords =
        std::find_if(periods.begin(), periods.end(), [](const SeqPeriod& p) { return p.recsCount > 0; });
    periods.erase(periods.begin(), firstWithRecords);
    for (SeqPeriod& p : periods) {
        p.startTime -= d;
    }
    duration -= d;
    normalizeStart();
    return true;
}

bool SeqCommon::shortenLastRecord(DateTimeSpan d) {
    if (periods.empty()) {
        return false;
    }
    SeqPeriod& last = periods.back();
    if (last.recsCount != 1 || last.breakTime.span > 0 || last.step <= d) {
        return false;
    }
    last.step -= d;
    duration -= d;
    recomputeSteps();
    return true;
}

bool SeqCommon::appendReplacing(const SeqPeriod& p, std::uint32_t recSize, bool replace,
                                std::int64_t& removed) {
    removed = 0;
    if (p.recsCount < 0 || (p.recsCount == 0 && p.breakTime.span < 1)) {
        return false;  // nothing that could be added
    }
    if (p.startTime < getStartTime() + getLastRecordTime()) {
        if (!replace) {
            return false;
        }
        const int i = findPeriodByTime(p.startTime);
        if (i < 0) {
            return false;
        }
        auto drop = [&](const SeqPeriod& q) {
            duration -= q.getDurationWithBreak();
            recsCount -= q.recsCount;
            removed += q.recsCount;
        };
        for (std::size_t j = static_cast<std::size_t>(i) + 1; j < periods.size(); ++j) {
            drop(periods[j]);
        }
        periods.resize(static_cast<std::size_t>(i) + 1);
        SeqPeriod& q = periods.back();
        // Records that end before p starts are kept: they are not replaced by it.
        const std::int64_t before =
            q.recsCount > 0 && q.step.span >= 1
                ? std::min(q.recsCount, (p.startTime - q.startTime).span / q.step.span)
                : q.recsCount;
        if (before >= q.recsCount) {
            // p starts in q's break: q stays whole, its break is cut below.
        } else if (q.recsCount == 1 && p.startTime > q.startTime) {
            // p starts inside q's single record: the record ends just before p, its extent unchanged.
            const DateTimeSpan newStep = p.startTime - q.startTime;
            q.breakTime += q.step - newStep;
            q.step = newStep;
        } else if (before > 0) {
            const std::int64_t gone = q.recsCount - before;
            duration -= q.step * gone + q.breakTime;
            recsCount -= gone;
            removed += gone;
            q.recsCount = before;
            q.breakTime = DateTimeSpan();
        } else {
            drop(q);
            periods.pop_back();
        }
        recomputeSteps();
    }
    SeqPeriod next(p.startTime, p.step, recsCount, p.recsCount, 0, p.breakTime);
    if (periods.empty()) {
        if (p.startTime > kOne) {
            addPeriod(leadingPause(p.startTime));  // appendWithGap trims it to end just before p
        }
    } else {
        // The trailing pause is replaced by the gap before p, also where it fills periods of its own.
        while (periods.size() > 1 && periods.back().recsCount <= 0) {
            duration -= periods.back().getDurationWithBreak();
            periods.pop_back();
        }
        SeqPeriod& last = periods.back();
        next.startOfs = last.startOfs + last.recsCount * static_cast<std::int64_t>(recSize);
        if (last.breakTime.span > 0) {
            duration -= last.breakTime;
            last.breakTime = DateTimeSpan();
        }
    }
    return appendWithGap(next);
}

bool SeqCommon::appendLinear(const SeqCommon& other, DateTimeSpan gap, std::uint32_t recSize, bool pack) {
    if (&other == this) {
        const SeqCommon copy(other);  // NOLINT(performance-unnecessary-copy-initialization): other is this
        return appendLinear(copy, gap, recSize, pack);
    }
    // A later file that begins before this one ends would give a negative pause, overlapping periods.
    if (gap.span < 0) {
        gap = DateTimeSpan();
    }
    const std::int64_t s = recSize;
    if (!periods.empty() && recsCount > 0) {
        // Checked before anything changes: stripping the trailing pauses must leave a period.
        std::size_t kept = periods.size();
        while (kept > 0 && periods[kept - 1].breakTime.span > 0 && periods[kept - 1].recsCount <= 0) {
            --kept;
        }
        if (kept == 0) {
            throw std::runtime_error("SeqCommon::appendLinear empty periods");
        }
        const int f = findPeriodByIndex(recsCount - 1);
        std::int64_t pos = f < 0 ? 0 : periods[f].getFilePos(recsCount, recSize);
        while (!periods.empty() && periods.back().breakTime.span > 0) {
            duration -= periods.back().breakTime;
            periods.back().breakTime = DateTimeSpan();
            if (periods.back().recsCount <= 0) {
                periods.pop_back();
            }
        }
        periods.back().breakTime = gap;
        duration += gap;
        if (pack) {
            for (const SeqPeriod& e : other.periods) {
                SeqPeriod& last = periods.back();
                if (last.breakTime.span > 0 || e.step != last.step || e.flags != 0 || last.flags != 0) {
                    SeqPeriod added(last.getEndWithBreak(), e.step, recsCount, e.recsCount, pos, e.breakTime);
                    added.flags = e.flags;
                    periods.push_back(added);
                    if (e.recsCount > 0) {
                        widenSteps(e.step, minStep, maxStep);
                    }
                } else {
                    last.recsCount += e.recsCount;
                    last.breakTime = e.breakTime;
                    last.flags = e.flags;
                }
                pos += e.recsCount * s;
                recsCount += e.recsCount;
                duration += e.getDurationWithBreak();
            }
        } else {
            DateTimeSpan t = periods.back().getEndWithBreak();
            std::int64_t n = recsCount;
            for (const SeqPeriod& e : other.periods) {
                SeqPeriod added(t, e.step, n, e.recsCount, pos, e.breakTime);
                added.flags = e.flags;
                addPeriod(added);
                t += e.getDurationWithBreak();
                n += e.recsCount;
                pos += e.recsCount * s;
            }
        }
        return true;
    }
    if (pack) {
        packedCopy(other, recSize, *this);
        shift(gap);
    } else {
        *this = other;
        shift(gap);
        std::int64_t pos = 0;
        for (SeqPeriod& p : periods) {
            p.startOfs = pos;
            pos += p.recsCount * s;
        }
    }
    if (!periods.empty() && periods.front().startTime > kOne) {
        normalizeStart();
    } else if (periods.empty() && duration.span > 0) {
        periods.push_back(leadingPause(duration));  // an empty axis after a gap: the gap is a pause
    }
    return true;
}

void SeqCommon::packedCopy(const SeqCommon& source, std::uint32_t recSize, SeqCommon& target) {
    if (&source == &target) {
        // The copy keeps the source whole while the target, which is the source, is rebuilt.
        const SeqCommon copy(source);  // NOLINT(performance-unnecessary-copy-initialization)
        packedCopy(copy, recSize, target);
        return;
    }
    target.reset();
    if (source.periods.empty()) {
        return;
    }
    std::int64_t pos = 0;
    for (const SeqPeriod& e : source.periods) {
        if (!target.periods.empty()) {
            SeqPeriod& last = target.periods.back();
            // Flagged periods (group marks) keep their own period on both sides of the join.
            if (last.breakTime.span <= 0 && e.step == last.step && e.flags == 0 && last.flags == 0) {
                last.recsCount += e.recsCount;
                last.breakTime = e.breakTime;
                last.flags = e.flags;
                pos += e.recsCount * static_cast<std::int64_t>(recSize);
                continue;
            }
        }
        target.periods.push_back(e);
        target.periods.back().startOfs = pos;
        pos += e.recsCount * static_cast<std::int64_t>(recSize);
    }
    target.duration = source.duration;
    target.recsCount = source.recsCount;
    target.minStep = source.minStep;
    target.maxStep = source.maxStep;
    target.scalingFactor = source.scalingFactor;
}

// ---- Checks of stored axes -----------------------------------------------------------------------------

namespace {

bool mulOverflows(std::int64_t a, std::int64_t b, std::int64_t& out) {
    return __builtin_mul_overflow(a, b, &out);
}

bool addOverflows(std::int64_t a, std::int64_t b, std::int64_t& out) {
    return __builtin_add_overflow(a, b, &out);
}

std::string periodError(std::size_t i, const char* what) {
    return "time axis: period " + std::to_string(i) + ": " + what;
}

}  // namespace

std::optional<std::string> SeqCommon::checkInvariants() const {
    if (scalingFactor && *scalingFactor < 1) {
        return std::string("time axis: scaling factor below 1");
    }
    std::int64_t sum = 0;
    std::int64_t end = 1;  // where the next period has to start
    DateTimeSpan lo;
    DateTimeSpan hi;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const SeqPeriod& p = periods[i];
        if (p.recsCount < 0) {
            return periodError(i, "negative record count");
        }
        if (p.breakTime.span < 0 || p.step.span < 0 || p.startOfs < 0 || p.multiSeqFile < 0 ||
            p.multiSeqRecSize < 0) {
            return periodError(i, "negative step, break or file position");
        }
        if (p.recsCount > 0 && p.step.span < 1) {
            return periodError(i, "records without length");
        }
        if (p.startTime.span != end) {
            return periodError(
                i, i == 0 ? "does not start at time 1" : "does not start where the one before ends");
        }
        if (p.firstRec != sum) {
            return periodError(i, "first record does not follow the records before it");
        }
        std::int64_t len = 0;
        if (mulOverflows(p.recsCount, p.step.span, len) || addOverflows(len, p.breakTime.span, len) ||
            addOverflows(end, len, end) || addOverflows(sum, p.recsCount, sum)) {
            return periodError(i, "out of range");
        }
        if (p.recsCount > 0) {
            widenSteps(p.step, lo, hi);
        }
    }
    if (recsCount != sum) {
        return std::string("time axis: record count differs from its periods");
    }
    // Axes whose first period was appended after time 1 were stored without the leading pause in duration.
    const std::int64_t full = periods.empty() ? 0 : end - 1;
    const bool withoutLeadingPause = !periods.empty() && periods.front().recsCount == 0 &&
                                     duration.span == full - periods.front().breakTime.span;
    if (duration.span != full && !withoutLeadingPause) {
        return std::string("time axis: duration differs from its periods");
    }
    if (minStep != lo || maxStep != hi) {
        return std::string("time axis: smallest or largest step differs from its periods");
    }
    return std::nullopt;
}

std::optional<std::string> SeqCommon::assignChecked(std::int64_t recsCount_, DateTimeSpan duration_,
                                                    std::vector<SeqPeriod> periods_, DateTimeSpan minStep_,
                                                    DateTimeSpan maxStep_,
                                                    std::optional<std::int64_t> scalingFactor_) {
    SeqCommon loaded;
    loaded.recsCount = recsCount_;
    loaded.duration = duration_;
    loaded.periods = std::move(periods_);
    loaded.minStep = minStep_;
    loaded.maxStep = maxStep_;
    loaded.scalingFactor = scalingFactor_;
    if (auto error = loaded.checkInvariants()) {
        return error;
    }
    *this = std::move(loaded);
    return std::nullopt;
}
