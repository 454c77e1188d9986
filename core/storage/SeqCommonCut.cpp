// Cutting time ranges out of a time axis, and the segment edits built on the same rebuild.

#include <algorithm>

#include "core/base/ResString.hpp"
#include "core/base/TimeRange.hpp"
#include "core/storage/SeqCommon.hpp"

namespace {

constexpr std::uint8_t kGroupFlags = SeqPeriod::GroupStart | SeqPeriod::GroupEnd;
constexpr unsigned kTextDeleting = 3612;

SeqPeriod piece(DateTimeSpan start, DateTimeSpan step, std::int64_t firstRec, std::int64_t count,
                std::int64_t startOfs, DateTimeSpan breakTime, std::uint8_t flags = 0) {
    SeqPeriod p(start, step, firstRec, count, startOfs, breakTime);
    p.flags = flags;
    return p;
}

void widen(DateTimeSpan step, DateTimeSpan& lo, DateTimeSpan& hi) {
    lo = lo.span < 1 ? step : std::min(lo, step);
    hi = std::max(hi, step);
}

}  // namespace

bool SeqCommon::splitPeriod(const SeqPeriod& p, DateTimeSpan c, DateTimeSpan d, std::uint32_t recSize,
                            SplitPieces& out, bool keepPartial) {
    out = SplitPieces{};
    const DateTimeSpan e = p.getRecordsEnd();
    const DateTimeSpan z = p.getEndWithBreak();
    if (d < p.startTime || c >= z || d < c) {
        return false;
    }
    if (c <= p.startTime && d >= z) {
        return true;
    }
    const DateTimeSpan c1 = std::max(c, p.startTime);
    const DateTimeSpan d1 = std::min(d, z - DateTimeSpan(1));
    const std::uint8_t kept = p.flags & static_cast<std::uint8_t>(~kGroupFlags);
    const DateTimeSpan tail = z - d1 - DateTimeSpan(1);

    if (!p.contains(c1)) {
        // The range begins in the break: the records stay, the break is split around the range.
        if (c1 > p.startTime) {  // a piece of no length is no piece
            out.a = p;
            out.a->breakTime = c1 - e;
            out.a->flags = kept;
        }
        if (tail.span > 0) {
            out.d = piece(d1 + DateTimeSpan(1), p.step, p.getLastIndex() + 1, 0, 0, tail, kept);
        }
        if (p.flags & SeqPeriod::GroupStart) {
            (out.a ? out.a : out.d)->flags |= SeqPeriod::GroupStart;
        }
        if (p.flags & SeqPeriod::GroupEnd) {
            (out.d ? out.d : out.a)->flags |= SeqPeriod::GroupEnd;
        }
        return true;
    }

    const std::int64_t k = p.getIndex(c1);
    const std::int64_t n = k - p.firstRec;
    if (n > 0) {
        out.a = piece(p.startTime, p.step, p.firstRec, n, p.startOfs, DateTimeSpan());
    }
    if (keepPartial && c1 > p.getTime(k)) {
        out.b = piece(p.getTime(k), c1 - p.getTime(k), k, 1, p.getFilePos(k, recSize), DateTimeSpan());
    }
    if (p.contains(d1)) {
        const std::int64_t m = p.getIndex(d1);
        if (keepPartial && d1 < p.getEndTime(m)) {
            out.c = piece(d1 + DateTimeSpan(1), p.getEndTime(m) - d1, m, 1, p.getFilePos(m, recSize),
                          DateTimeSpan());
        }
        const std::int64_t r = p.getRecordsFrom(m);
        if (r <= 1) {
            if (p.breakTime.span > 0) {
                out.d = piece(e, p.step, m + 1, 0, 0, p.breakTime, kept);
            }
        } else {
            out.d = piece(p.getTime(m + 1), p.step, m + 1, r - 1, p.getFilePos(m + 1, recSize), p.breakTime,
                          kept);
        }
    } else if (tail.span > 0) {
        out.d = piece(d1 + DateTimeSpan(1), p.step, k + 1, 0, 0, tail, kept);
    }
    if (p.flags & SeqPeriod::GroupStart) {
        for (auto* q : {&out.a, &out.b, &out.c, &out.d}) {
            if (*q) {
                (*q)->flags |= SeqPeriod::GroupStart;
                break;
            }
        }
    }
    if (p.flags & SeqPeriod::GroupEnd) {
        for (auto* q : {&out.d, &out.c, &out.b, &out.a}) {
            if (*q) {
                (*q)->flags |= SeqPeriod::GroupEnd;
                break;
            }
        }
    }
    return true;
}

void SeqCommon::cut(const std::vector<DateTimeSpan>& ranges, std::uint32_t recSize, std::int32_t mode,
                    bool keepPartial, CutProgress* progress) {
    cutScaled(ranges, scalingFactor.value_or(1), recSize, mode, keepPartial, progress);
}

void SeqCommon::cutScaled(const std::vector<DateTimeSpan>& ranges, std::int64_t k, std::uint32_t recSize,
                          std::int32_t mode, bool keepPartial, CutProgress* progress) {
    const std::int64_t n = static_cast<std::int64_t>(ranges.size() / 2);
    if (n <= 0 || periods.empty()) {
        return;
    }
    const std::int64_t progressStep = std::max<std::int64_t>(1, n / 100);
    if (progress != nullptr) {
        progress->setText(LoadResString(kTextDeleting));
        progress->setPos(0);
    }
    const DateTimeSpan f = getStartTime();
    const DateTimeSpan oldDuration = duration;
    SplitPieces pieces;
    for (std::int64_t i = 0; i < n; ++i) {
        const DateTimeSpan c = std::max((ranges[2 * i] - DateTimeSpan(1)) * k + DateTimeSpan(1), f);
        const DateTimeSpan d = std::max(ranges[2 * i + 1] * k, f);
        std::vector<SeqPeriod> next;
        next.reserve(periods.size() + 2);
        const std::size_t count = periods.size();
        for (std::size_t j = 0; j < count; ++j) {
            if (!keepPartial && (periods[j].flags & SeqPeriod::GroupStart)) {
                // A group goes whole when the range touches the records (and breaks) of any member.
                std::size_t last = j;
                bool touched = false;
                for (std::size_t g = j; g < count; ++g) {
                    const SeqPeriod& q = periods[g];
                    if (q.recsCount > 0 && !(d < q.startTime || c > q.getEndWithBreak() - DateTimeSpan(1))) {
                        touched = true;
                    }
                    last = g;
                    if (q.flags & SeqPeriod::GroupEnd) {
                        break;
                    }
                }
                if (touched) {
                    j = last;
                    continue;
                }
            }
            if (splitPeriod(periods[j], c, d, recSize, pieces, keepPartial)) {
                for (auto* q : {&pieces.a, &pieces.b, &pieces.c, &pieces.d}) {
                    if (*q) {
                        next.push_back(**q);
                    }
                }
            } else {
                next.push_back(periods[j]);
            }
        }
        periods.swap(next);
        if (progress != nullptr && i % progressStep == 0) {
            progress->setPos(static_cast<int>(i * 100 / n));
        }
    }
    renumberAfterCut(mode, f, oldDuration);
    if (progress != nullptr && !periods.empty()) {
        progress->setPos(100);
    }
}

void SeqCommon::renumberAfterCut(std::int32_t mode, DateTimeSpan f, DateTimeSpan oldDuration) {
    recsCount = 0;
    duration = DateTimeSpan();
    minStep = DateTimeSpan();
    maxStep = DateTimeSpan();
    if (periods.empty()) {
        return;
    }
    const bool keepTimeline = mode == cutKeepTimeline || mode == cutMarkRemoved;
    const bool mark = mode == cutMarkRemoved;
    if (keepTimeline && periods.front().startTime > f) {
        periods.insert(periods.begin(), piece(f, periods.front().step, 0, 0, 0, periods.front().startTime - f,
                                              mark ? SeqPeriod::BreakFromCut : 0));
    }
    DateTimeSpan t = f;
    std::int64_t n = 0;
    for (std::size_t j = 0; j < periods.size(); ++j) {
        SeqPeriod& p = periods[j];
        DateTimeSpan held;  // a removed stretch kept as a pause of its own after p
        if (keepTimeline && j + 1 < periods.size()) {
            const DateTimeSpan gap = periods[j + 1].startTime - (t + p.getDurationWithBreak());
            if (gap.span > 0) {
                if (!mark) {
                    p.breakTime += gap;
                } else if (p.breakTime.span <= 0 || (p.flags & SeqPeriod::BreakFromCut)) {
                    p.breakTime += gap;
                    p.flags |= SeqPeriod::BreakFromCut;
                } else {
                    held = gap;  // a pause of the recording stays apart from the removed time
                }
            }
        }
        p.startTime = t;
        p.firstRec = n;
        n += p.recsCount;
        t += p.getDurationWithBreak();
        duration += p.getDurationWithBreak();
        if (p.recsCount > 0) {
            widen(p.step, minStep, maxStep);
        }
        if (held.span > 0) {
            const SeqPeriod pause = piece(t, p.step, n, 0, p.startOfs, held, SeqPeriod::BreakFromCut);
            periods.insert(periods.begin() + static_cast<std::ptrdiff_t>(j) + 1, pause);
            t += held;
            duration += held;
            ++j;
        }
    }
    recsCount = n;
    if (mark && duration < oldDuration) {
        SeqPeriod& last = periods.back();
        const DateTimeSpan missing = oldDuration - duration;
        if (last.breakTime.span < 1 || (last.flags & SeqPeriod::BreakFromCut)) {
            last.breakTime += missing;
            last.flags |= SeqPeriod::BreakFromCut;
        } else {
            periods.push_back(piece(t, last.step, n, 0, 0, missing, SeqPeriod::BreakFromCut));
        }
        duration = oldDuration;
    }
}

void SeqCommon::cutByIndices(const std::vector<std::int64_t>& indices, std::uint32_t recSize,
                             std::int32_t mode, bool keepPartial, CutProgress* progress) {
    std::vector<DateTimeSpan> ranges;
    for (const std::int64_t i : indices) {
        const DateTimeSpan s = getRecordTime(i);
        const DateTimeSpan e = getRecordEndTime(i);
        if (s.span >= 0 && e.span >= 0) {
            ranges.push_back(s);
            ranges.push_back(e);
        }
    }
    joinNearRanges(ranges);
    // The record times are in the axis's own units already: no scaling.
    cutScaled(ranges, 1, recSize, mode, keepPartial, progress);
}

bool SeqCommon::moveSegment(std::int64_t first, std::int64_t last, DateTimeSpan ns, DateTimeSpan ne) {
    const DateTimeSpan ts = getRecordTime(first);
    const DateTimeSpan te = getRecordEndTime(last);
    const DateTimeSpan lo = getStartTime();
    const DateTimeSpan ns1 = std::max(std::min(ns, duration), lo);
    const DateTimeSpan ne1 = std::max(std::min(ne, duration), lo);
    if (ts.span < 0 || te.span < 0 || ne1 < ns1) {
        return false;
    }
    std::vector<DateTimeSpan> ranges;
    getPeriodRanges(ranges, true);
    TimeRange set;
    set.addAll(ranges);
    set.subtract(ts, te);
    set.add(ns1, ne1);
    SeqCommon rebuilt;
    buildFromSpans(set, lo, duration, maxStep, rebuilt, false);
    rebuilt.scalingFactor = scalingFactor;  // still the same time scale
    *this = rebuilt;
    return true;
}

bool SeqCommon::shiftSegment(DateTimeSpan t, DateTimeSpan d) {
    const std::int64_t first = segmentStartIndex(t);
    const std::int64_t last = segmentEndIndex(t);
    if (first < 0 || last < 0) {
        return false;
    }
    return moveSegment(first, last, getRecordTime(first) + d, getRecordEndTime(last) + d);
}

bool SeqCommon::resizeSegment(DateTimeSpan t, DateTimeSpan ns, DateTimeSpan ne) {
    const std::int64_t first = segmentStartIndex(t);
    const std::int64_t last = segmentEndIndex(t);
    if (first < 0 || last < 0) {
        return false;
    }
    return moveSegment(first, last, ns, ne);
}
