// Long random sequences of building operations, checked after every step against a plain list of records
// (start and end instants) and against the axis invariants.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/storage/SeqCommon.hpp"
#include "core/storage/tests/SeqCommonTestAxes.hpp"

namespace {

constexpr std::uint32_t kRecSize = 4;

struct Record {
    std::int64_t start, end;  // both included
};

// What the axis should describe: its records in order and the instant after its end. Records are stored
// back to back in the record file, so record i lies at i * kRecSize.
struct Model {
    std::vector<Record> recs;
    std::int64_t end = 1;

    std::int64_t lastEnd() const { return recs.empty() ? 0 : recs.back().end; }
    std::int64_t firstStart() const { return recs.front().start; }

    void append(std::int64_t start, std::int64_t step, std::int64_t count) {
        for (std::int64_t k = 0; k < count; ++k) {
            recs.push_back({start + k * step, start + (k + 1) * step - 1});
        }
        end = start + count * step;
    }
    void shift(std::int64_t d) {
        for (Record& r : recs) {
            r.start += d;
            r.end += d;
        }
        end += d;
    }

    std::int64_t holding(std::int64_t t) const {
        for (std::size_t i = 0; i < recs.size(); ++i) {
            if (recs[i].start <= t && t <= recs[i].end) {
                return static_cast<std::int64_t>(i);
            }
        }
        return -1;
    }
    std::int64_t lastStartingAtOrBefore(std::int64_t t) const {
        std::int64_t found = -1;
        for (std::size_t i = 0; i < recs.size() && recs[i].start <= t; ++i) {
            found = static_cast<std::int64_t>(i);
        }
        return found;
    }
    std::int64_t firstStartingAfter(std::int64_t t) const {
        for (std::size_t i = 0; i < recs.size(); ++i) {
            if (recs[i].start > t) {
                return static_cast<std::int64_t>(i);
            }
        }
        return -1;
    }
};

class ModelRun {
public:
    explicit ModelRun(unsigned seed) : rng(seed) {}

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // A small axis built by appends, for appendLinear.
    std::pair<SeqCommon, Model> smallAxis() {
        SeqCommon axis;
        Model model;
        const int n = pick(0, 3);
        for (int k = 0; k < n; ++k) {
            const std::int64_t start = model.end + pick(0, 6);
            const std::int64_t step = pick(1, 4), count = pick(1, 3);
            EXPECT_TRUE(axis.appendPeriod(
                period(start, step, axis.getRecsCount(), count, 0, axis.getRecsCount() * kRecSize),
                kRecSize));
            model.append(start, step, count);
        }
        if (pick(0, 2) == 0) {
            const std::int64_t d = model.end - 1 + pick(1, 10);
            EXPECT_TRUE(axis.setDuration(ms(d), false));
            model.end = d + 1;
        }
        return {axis, model};
    }

    // One random operation on the axis, mirrored on the model. Answers its name for failure messages.
    std::string step() {
        std::ostringstream name;
        const int op = pick(0, 8);
        const std::int64_t recs = static_cast<std::int64_t>(model.recs.size());
        const bool lastHasRecords = axis.getPeriodsCount() > 0 && axis.getPeriods().back().recsCount > 0;
        switch (op) {
            case 0:
            case 1: {  // appendPeriod after the end, or inside the last period's break
                const std::int64_t from = lastHasRecords ? model.lastEnd() + 1 : model.end;
                const std::int64_t start = std::max<std::int64_t>(1, from + pick(0, 8));
                const std::int64_t stepLen = pick(1, 4), count = pick(1, 4);
                SeqPeriod p = period(start, stepLen, recs, count, 0, recs * kRecSize);
                p.flags = pick(0, 5) == 0 ? SeqPeriod::GroupStart : 0;
                name << "appendPeriod " << start << " " << stepLen << " x" << count;
                EXPECT_TRUE(axis.appendPeriod(p, kRecSize)) << name.str();
                model.append(start, stepLen, count);
                break;
            }
            case 2: {  // appendWithGap of one record that overlaps the last one
                if (!lastHasRecords) {
                    return "skip";
                }
                const std::int64_t stepLen = pick(2, 6);
                const std::int64_t overlap = pick(1, static_cast<int>(stepLen) - 1);
                const std::int64_t start = model.lastEnd() + 1 - overlap;
                name << "appendWithGap " << start << " " << stepLen;
                EXPECT_TRUE(axis.appendWithGap(period(start, stepLen, recs, 1, 0, recs * kRecSize)))
                    << name.str();
                model.append(model.lastEnd() + 1, stepLen - overlap, 1);
                break;
            }
            case 3: {  // setDuration, lengthening or giving up pause
                const std::int64_t d = std::max<std::int64_t>(0, model.end - 1 + pick(-10, 12));
                name << "setDuration " << d;
                const bool lengthens = d + 1 > model.end;
                const bool expected = lengthens || (axis.getPeriodsCount() > 0 &&
                                                    d + 1 >= axis.getPeriods().back().getRecordsEnd().span);
                EXPECT_EQ(axis.setDuration(ms(d), false), expected) << name.str();
                if (expected) {
                    model.end = d + 1;
                }
                break;
            }
            case 4: {  // appendReplacing at a record start, in a pause or after the end
                std::int64_t start;
                if (recs > 0 && pick(0, 1) == 0) {
                    start = model.recs[pick(0, static_cast<int>(recs) - 1)].start;
                } else {
                    start = pick(1, static_cast<int>(model.end) + 5);
                    if (model.holding(start) >= 0) {
                        start = model.lastEnd() + 1;
                    }
                }
                const std::int64_t stepLen = pick(1, 4), count = pick(1, 3);
                name << "appendReplacing " << start << " " << stepLen << " x" << count;
                std::int64_t removed = -1;
                EXPECT_TRUE(axis.appendReplacing(period(start, stepLen, 0, count), kRecSize, true, removed))
                    << name.str();
                const std::int64_t kept =
                    model.firstStartingAfter(start - 1) < 0 ? recs : model.firstStartingAfter(start - 1);
                EXPECT_EQ(removed, recs - kept) << name.str();
                model.recs.resize(static_cast<std::size_t>(kept));
                model.append(start, stepLen, count);
                break;
            }
            case 5: {  // cutHead
                if (recs == 0) {
                    return "skip";
                }
                const std::int64_t d = pick(0, static_cast<int>(model.firstStart()) + 1);
                name << "cutHead " << d;
                const bool expected = model.firstStart() - 1 >= d;
                EXPECT_EQ(axis.cutHead(ms(d)), expected) << name.str();
                if (expected) {
                    model.shift(-d);
                }
                break;
            }
            case 6: {  // shiftKeepingStart, never moving records before time 1
                if (recs == 0) {
                    return "skip";
                }
                const std::int64_t d = pick(-static_cast<int>(model.firstStart() - 1), 20);
                name << "shiftKeepingStart " << d;
                axis.shiftKeepingStart(ms(d));
                model.shift(d);
                break;
            }
            case 7: {  // appendLinear of a small axis
                auto [other, om] = smallAxis();
                const std::int64_t gap = pick(0, 8);
                const bool pack = pick(0, 1) == 1;
                name << "appendLinear gap " << gap << (pack ? " packed" : "") << " of " << om.recs.size()
                     << " records ending " << om.end;
                EXPECT_TRUE(axis.appendLinear(other, ms(gap), kRecSize, pack)) << name.str();
                const std::int64_t base = (recs > 0 ? model.lastEnd() + 1 : 1) + gap;
                for (const Record& r : om.recs) {
                    model.recs.push_back({r.start - 1 + base, r.end - 1 + base});
                }
                model.end = base + om.end - 1;
                break;
            }
            case 8: {  // shortenLastRecord
                const std::int64_t d = pick(0, 3);
                const SeqPeriod* last = axis.getPeriodsCount() > 0 ? &axis.getPeriods().back() : nullptr;
                const bool expected = last != nullptr && last->recsCount == 1 && last->breakTime.span == 0 &&
                                      last->step.span > d;
                name << "shortenLastRecord " << d;
                EXPECT_EQ(axis.shortenLastRecord(ms(d)), expected) << name.str();
                if (expected) {
                    model.recs.back().end -= d;
                    model.end -= d;
                }
                break;
            }
        }
        return name.str();
    }

    void check(const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_EQ(axis.checkInvariants(), std::nullopt);
        const std::int64_t n = static_cast<std::int64_t>(model.recs.size());
        ASSERT_EQ(axis.getRecsCount(), n);
        ASSERT_EQ(axis.getDuration().span, model.end - 1);
        std::int64_t lo = 0, hi = 0;
        for (std::int64_t i = 0; i < n; ++i) {
            const Record& r = model.recs[static_cast<std::size_t>(i)];
            ASSERT_EQ(axis.getRecordTime(i).span, r.start) << "record " << i;
            ASSERT_EQ(axis.getRecordEndTime(i).span, r.end) << "record " << i;
            ASSERT_EQ(axis.getFilePosOf(i, kRecSize), i * kRecSize) << "record " << i;
            const std::int64_t len = r.end - r.start + 1;
            lo = i == 0 ? len : std::min(lo, len);
            hi = std::max(hi, len);
        }
        ASSERT_EQ(axis.getMinStep().span, lo);
        ASSERT_EQ(axis.getMaxStep().span, hi);
        for (std::int64_t t = -1; t <= model.end + 1; ++t) {
            checkTime(t);
        }
        for (int k = 0; k < 20; ++k) {
            const std::int64_t t1 = pick(-2, static_cast<int>(model.end) + 2);
            const std::int64_t t2 = t1 + pick(-3, 30);
            checkRange(t1, t2);
        }
        if (n > 0) {
            const std::int64_t a = pick(0, static_cast<int>(n) - 1),
                               b = pick(static_cast<int>(a), static_cast<int>(n) - 1);
            std::int64_t span = 0;
            for (std::int64_t i = a; i <= b; ++i) {
                span += model.recs[static_cast<std::size_t>(i)].end -
                        model.recs[static_cast<std::size_t>(i)].start + 1;
            }
            ASSERT_EQ(axis.getRecordsSpan(a, b).span, span);
        }
    }

    void checkTime(std::int64_t t) {
        const DateTimeSpan at(t);
        const std::int64_t n = static_cast<std::int64_t>(model.recs.size());
        if (n == 0) {
            ASSERT_EQ(axis.getIndexAt(at), -1);
            ASSERT_EQ(axis.getNearestIndex(at), -1);
            return;
        }
        const std::int64_t in = model.holding(t);
        const std::int64_t prev = model.lastStartingAtOrBefore(t);
        const std::int64_t next = model.firstStartingAfter(t);
        const Record* pr = prev >= 0 ? &model.recs[static_cast<std::size_t>(prev)] : nullptr;
        const Record* nr = next >= 0 ? &model.recs[static_cast<std::size_t>(next)] : nullptr;
        std::int64_t nearest, nearestEnd, nearestStart;
        if (in >= 0) {
            nearest = in;
            nearestEnd = model.recs[static_cast<std::size_t>(in)].end;
            nearestStart = model.recs[static_cast<std::size_t>(in)].start;
        } else if (t < 1) {
            nearest = 0;
            nearestEnd = -1;
            nearestStart = model.firstStart();
        } else if (t >= model.end || nr == nullptr) {
            nearest = n - 1;
            nearestEnd = model.recs.back().end;
            nearestStart = model.recs.back().start;
        } else if (pr == nullptr) {
            nearest = next;
            nearestEnd = nr->start;
            nearestStart = nr->start;
        } else {
            const bool earlier = t - pr->end < nr->start - t;
            nearest = earlier ? prev : next;
            nearestEnd = earlier ? pr->end : nr->start;
            nearestStart = t - pr->start < nr->start - t ? pr->start : nr->start;
        }
        ASSERT_EQ(axis.getIndexAt(at), in) << "t " << t;
        ASSERT_EQ(axis.getIndexAtOrBefore(at), prev) << "t " << t;
        ASSERT_EQ(axis.getIndexAtOrAfter(at), in >= 0 ? in : next) << "t " << t;
        ASSERT_EQ(axis.getNearestIndex(at), nearest) << "t " << t;
        ASSERT_EQ(axis.getNearestRecordEnd(at).span, nearestEnd) << "t " << t;
        ASSERT_EQ(axis.getNearestRecordStart(at).span, nearestStart) << "t " << t;
    }

    void checkRange(std::int64_t t1, std::int64_t t2) {
        std::int64_t first = 0, last = 0;
        axis.getRecordRange(ms(t1), ms(t2), first, last);
        std::int64_t f = model.holding(t1) >= 0 ? model.holding(t1) : model.firstStartingAfter(t1);
        if (f >= 0 && model.recs[static_cast<std::size_t>(f)].start > t2) {
            f = -1;
        }
        std::int64_t l = model.lastStartingAtOrBefore(t2);
        if (l >= 0 && model.recs[static_cast<std::size_t>(l)].end < t1) {
            l = -1;
        }
        ASSERT_EQ(first, f) << t1 << ".." << t2;
        ASSERT_EQ(last, l) << t1 << ".." << t2;

        axis.getRecordRangeByStart(ms(t1), ms(t2), first, last);
        f = model.firstStartingAfter(t1 - 1);
        l = model.lastStartingAtOrBefore(t2);
        if (f < 0 || l < 0 || l < f) {
            f = l = -1;
        }
        ASSERT_EQ(first, f) << "by start " << t1 << ".." << t2;
        ASSERT_EQ(last, l) << "by start " << t1 << ".." << t2;
    }

    std::mt19937 rng;
    SeqCommon axis;
    Model model;
};

TEST(SeqCommonModelTest, RandomBuildingMatchesAPlainRecordList) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        ModelRun run(seed);
        std::vector<std::string> history;
        for (int op = 0; op < 60; ++op) {
            history.push_back(run.step());
            std::string trail;
            for (const std::string& h : history) {
                trail += h + "\n";
            }
            run.check("seed " + std::to_string(seed) + ":\n" + trail);
            if (::testing::Test::HasFailure()) {
                return;
            }
            if (run.model.end > 1500) {
                run.axis.reset();
                run.model = Model();
                history.clear();
            }
        }
    }
}

}  // namespace
