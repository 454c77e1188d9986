// Time axes derived from another: re-stepped, chunked, grouped, scaled, with rounded pauses, built from
// spans; and the two edits that turn records into pause.

#include <algorithm>

#include "core/storage/SeqCommon.hpp"

namespace {

constexpr std::uint8_t kGroupFlags = SeqPeriod::GroupStart | SeqPeriod::GroupEnd;

}  // namespace

void SeqCommon::reStep(DateTimeSpan baseStep, std::int64_t factor, SeqCommon& out) const {
    if (&out == this) {
        const SeqCommon copy(*this);
        copy.reStep(baseStep, factor, out);
        return;
    }
    out.reset();
    if (baseStep.span < 1 || factor < 1) {
        return;
    }
    const std::int64_t b = baseStep.span;
    const std::int64_t m = factor;
    const DateTimeSpan bigStep = baseStep * m;
    SeqPeriod w(getStartTime(), bigStep, 0, 0, 0, DateTimeSpan());
    auto flush = [&] {
        out.appendPeriod(w, 0);
        w = SeqPeriod(w.startTime + bigStep * w.recsCount + w.breakTime, bigStep, out.recsCount, 0, 0,
                      DateTimeSpan());
    };
    std::int64_t a = 0;  // base steps of records in the open group
    std::int64_t q = 0;  // base steps of pause in the open group
    for (const SeqPeriod& p : periods) {
        std::int64_t r = p.getDuration().span / b;
        if (a + q + r >= m) {
            r = r + a + q - m;
            w.recsCount += 1;
            a = q = 0;
            if (r >= m) {
                w.recsCount += r / m;
                r %= m;
            }
            flush();
        }
        a += r;
        std::int64_t g = p.breakTime.span / b;
        if (a + q + g >= m) {
            g = g + a + q - m;
            if (a <= 0) {
                w.breakTime += bigStep;
            } else {
                w.recsCount += 1;
            }
            flush();
            a = q = 0;
            if (g >= m) {
                w.breakTime += bigStep * (g / m);
                g %= m;
                flush();
            }
        }
        q += g;
    }
    if (a + q > 0) {
        w.step = baseStep * (a + q);
        w.recsCount = 1;
        w.breakTime = DateTimeSpan();
        out.appendPeriod(w, 0);
    }
    out.scalingFactor = scalingFactor;
}

void SeqCommon::chunk(SeqCommon& out, DateTimeSpan length, std::uint32_t recSize) const {
    if (&out == this) {
        const SeqCommon copy(*this);
        copy.chunk(out, length, recSize);
        return;
    }
    out.reset();
    if (length.span >= 1 && recsCount > 0) {
        DateTimeSpan a;  // record time collected for the open chunk
        SeqPeriod w(DateTimeSpan(1), length, 0, 0);
        for (const SeqPeriod& p : periods) {
            if (p.recsCount <= 0) {
                continue;
            }
            const DateTimeSpan total = p.getDuration();
            DateTimeSpan rest = total;
            while (rest.span > 0) {
                if (a + rest < length) {
                    a += rest;
                    rest = DateTimeSpan();
                    continue;
                }
                // The chunk points at the first of p's records that it covers.
                const std::int64_t i = p.firstRec + (p.step.span > 0 ? (total - rest).span / p.step.span : 0);
                w.startOfs = p.getFilePos(i, recSize);
                w.recsCount = 1;
                w.breakTime = DateTimeSpan();
                w.flags = p.flags;
                out.addPeriod(w);
                w = SeqPeriod(out.duration + DateTimeSpan(1), length, out.recsCount, 0);
                rest -= length - a;
                a = DateTimeSpan();
            }
        }
    }
    if (out.periods.empty() && recsCount > 0) {
        out.addPeriod(SeqPeriod(getStartTime(), getLastRecordTime(), 0, 1, getLastRecordFilePos(recSize),
                                DateTimeSpan()));
    }
}

bool SeqCommon::hasGroupEnd() const {
    return std::any_of(periods.begin(), periods.end(),
                       [](const SeqPeriod& p) { return (p.flags & SeqPeriod::GroupEnd) != 0; });
}

void SeqCommon::groupedAxis(SeqCommon& out) const {
    if (&out == this) {
        const SeqCommon copy(*this);
        copy.groupedAxis(out);
        return;
    }
    out.reset();
    for (std::size_t j = 0; j < periods.size(); ++j) {
        const SeqPeriod& p = periods[j];
        if (p.flags & SeqPeriod::GroupStart) {
            DateTimeSpan r = p.getDuration();
            std::size_t last = j;
            if (!(p.flags & SeqPeriod::GroupEnd)) {
                while (last + 1 < periods.size()) {
                    ++last;
                    r += periods[last].getDuration();
                    if (periods[last].flags & SeqPeriod::GroupEnd) {
                        break;
                    }
                }
            }
            if (r.span >= 1) {  // a group of pauses only has no record to give
                SeqPeriod g(p.startTime, r, out.recsCount, 1, p.startOfs, DateTimeSpan());
                if (p.flags & SeqPeriod::BreakFromCut) {
                    g.breakTime = p.breakTime;
                    g.flags = SeqPeriod::BreakFromCut;
                }
                out.appendWithGap(g);
            }
            j = last;
            continue;
        }
        SeqPeriod copy(p);
        copy.firstRec = out.recsCount;  // the groups before it hold fewer records now
        out.appendWithGap(copy);
    }
}

void SeqCommon::scaledCopy(std::int64_t k, SeqCommon& out) const {
    if (&out == this) {
        const SeqCommon copy(*this);
        copy.scaledCopy(k, out);
        return;
    }
    if (k < 1) {
        out.reset();
        return;
    }
    out = *this;
    out.duration = DateTimeSpan();
    out.recsCount = 0;
    for (SeqPeriod& p : out.periods) {
        p.startTime = (p.startTime - DateTimeSpan(1)) * k + DateTimeSpan(1);
        p.breakTime *= k;
        p.recsCount = p.recsCount * k * p.step.span / 1000;
        p.step = DateTimeSpan(1000);
        p.firstRec = out.recsCount;
        out.duration += p.getDurationWithBreak();
        out.recsCount += p.recsCount;
    }
    out.minStep = out.maxStep = DateTimeSpan(1000);
    out.scalingFactor = k;
}

bool SeqCommon::roundBreaks(DateTimeSpan quantum, SeqCommon& out) const {
    if (&out == this) {
        const SeqCommon copy(*this);
        return copy.roundBreaks(quantum, out);
    }
    out.reset();
    bool changed = false;
    for (const SeqPeriod& p : periods) {
        SeqPeriod copy(p);
        if (!out.periods.empty()) {
            copy.startTime = out.periods.back().getEndWithBreak();
        }
        if (copy.breakTime.span >= 1 && quantum.span > 0) {
            const DateTimeSpan rounded = quantum * (copy.breakTime.span / quantum.span);
            changed = changed || rounded != copy.breakTime;
            copy.breakTime = rounded;
        }
        out.addPeriod(copy);
    }
    out.normalizeStart();
    out.scalingFactor = scalingFactor;
    return changed;
}

bool SeqCommon::dropShortSteps(DateTimeSpan minimum) {
    if (periods.empty() || recsCount <= 1) {
        return false;
    }
    if (getLastRecordTime() != getRecordsSpan(0, -1)) {
        return false;
    }
    std::int64_t taken = 0;
    for (SeqPeriod& p : periods) {
        if (p.recsCount > 0 && p.step < minimum) {
            taken += p.takeRecords(p.recsCount);
            p.flags &= static_cast<std::uint8_t>(~kGroupFlags);
        }
    }
    if (taken == 0) {
        return false;
    }
    recsCount -= taken;
    // The records left are numbered on from 0, so that index look-ups and the count agree.
    std::int64_t n = 0;
    for (SeqPeriod& p : periods) {
        p.firstRec = n;
        n += p.recsCount;
    }
    recomputeSteps();
    return true;
}

std::int64_t SeqCommon::truncateFrom(DateTimeSpan d) {
    if (recsCount <= 0) {
        return 0;
    }
    const DateTimeSpan t = getStartTime() + getLastRecordTime() + d;
    const int p = findPeriodByTime(t);
    if (p < 0) {
        return 0;
    }
    std::int64_t dropped = 0;
    SeqPeriod& at = periods[static_cast<std::size_t>(p)];
    if (at.contains(t)) {
        dropped += at.takeRecords(at.getLastIndex() - at.getIndex(t) + 1);
    }
    // The periods after the cut keep their time as pause; they start where the records now end, so
    // that index look-ups and the axis's own checks still hold.
    std::int64_t next = at.firstRec + at.recsCount;
    for (std::size_t j = static_cast<std::size_t>(p) + 1; j < periods.size(); ++j) {
        dropped += periods[j].takeRecords(periods[j].recsCount);
        periods[j].flags &= static_cast<std::uint8_t>(~kGroupFlags);
        periods[j].firstRec = next;
    }
    recsCount -= dropped;
    if (dropped > 0) {
        recomputeSteps();
    }
    return dropped;
}

void SeqCommon::buildFromSpans(const std::vector<DateTimeSpan>& spans, DateTimeSpan start,
                               DateTimeSpan length, DateTimeSpan step, SeqCommon& out, bool wholeSteps) {
    // A copy: spans may live in out's owner, which the reset below clears.
    const std::vector<DateTimeSpan> s(spans);  // NOLINT(performance-unnecessary-copy-initialization)
    out.reset();
    const DateTimeSpan q = std::max(step, DateTimeSpan(1));
    if (s.size() < 2) {
        out.addPeriod(SeqPeriod(start, q, 0, 0, 0, length));
        return;
    }
    if (s[0] > start) {
        out.addPeriod(SeqPeriod(start, q, 0, 0, 0, s[0] - start));
    }
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const DateTimeSpan a = s[i];
        const DateTimeSpan e = s[i + 1];
        if (e < a) {
            continue;
        }
        const DateTimeSpan len = wholeSteps ? q * ((e - a).span / q.span) + q : e - a + DateTimeSpan(1);
        const std::int64_t c = len.span / q.span;
        if (c > 0) {
            out.appendWithGap(SeqPeriod(a, q, out.recsCount, c, 0, DateTimeSpan()));
        }
        const DateTimeSpan rest(len.span % q.span);
        if (rest.span > 0) {
            out.appendWithGap(SeqPeriod(a + q * c, rest, out.recsCount, 1, 0, DateTimeSpan()));
        }
    }
    out.setDuration(length, false);
}

void SeqCommon::buildOneRecordPerSpan(const std::vector<DateTimeSpan>& spans, DateTimeSpan start,
                                      DateTimeSpan length, std::uint32_t recSize, SeqCommon& out) {
    // A copy, as in buildFromSpans: spans may live in out's owner.
    const std::vector<DateTimeSpan> s(spans);  // NOLINT(performance-unnecessary-copy-initialization)
    out.reset();
    if (s.size() < 2) {
        out.addPeriod(SeqPeriod(start, DateTimeSpan(), 0, 0, 0, length));
        return;
    }
    if (s[0] > start) {
        out.addPeriod(SeqPeriod(start, DateTimeSpan(), 0, 0, 0, s[0] - start));
    }
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        if (s[i + 1] < s[i]) {
            continue;
        }
        const auto index = static_cast<std::int64_t>(i / 2);
        out.appendWithGap(SeqPeriod(s[i], s[i + 1] - s[i] + DateTimeSpan(1), out.recsCount, 1,
                                    index * static_cast<std::int64_t>(recSize), DateTimeSpan()));
    }
    out.setDuration(length, false);
}
