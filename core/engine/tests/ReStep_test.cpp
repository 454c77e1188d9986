#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/ReStepSeqFunc.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"

namespace {

using seqtest::LevelLogger;
using seqtest::LevelRun;
using seqtest::LevelSequence;

// One target step as the caller's functor sees it; the source record is named by its index (-1: none).
struct Step {
    std::int64_t tick = 0;
    std::int64_t index = -1;
    int kind = 0;
    int status = 0;
    bool operator==(const Step&) const = default;
    friend void PrintTo(const Step& s, std::ostream* os) {
        *os << "{@" << s.tick << " r" << s.index << " k" << s.kind << " s" << s.status << "}";
    }
};

std::int64_t indexOfLevel(const Db100& level, std::int64_t records) {
    for (std::int64_t i = 0; i < records; ++i) {
        if (seqtest::levelOf(i) == level) {
            return i;
        }
    }
    return -1;
}

// Records every call; optionally takes gap runs and spans whole, and stops after a number of calls.
struct StepLog : SeqResultFuncEx<Db100> {
    explicit StepLog(std::int64_t records) : records(records) {}
    bool operator()(const Db100& r, const DateTimeSpan& t, unsigned char status, int kind) override {
        const std::int64_t index = kind == fill_kind::noData ? -1 : indexOfLevel(r, records);
        steps.push_back({t.span, index, kind, status});
        text += " k" + std::to_string(kind) + "@" + std::to_string(t.span);
        return steps.size() < stopAfter;
    }
    void onStep(const DateTimeSpan& step) override { text += " S" + std::to_string(step.span); }
    bool onGap(const DateTimeSpan& a, const DateTimeSpan& b, const DateTimeSpan& step,
               unsigned char flags) override {
        if (!takeGaps) {
            return false;
        }
        text += " G" + std::to_string(a.span) + "-" + std::to_string(b.span) + "/" + std::to_string(flags);
        for (DateTimeSpan t = a; t <= b; t += step) {
            steps.push_back({t.span, -1, fill_kind::noData, 0});
        }
        return true;
    }
    bool onSpan(const Db100& r, const DateTimeSpan& a, const DateTimeSpan& b, const DateTimeSpan&,
                unsigned char) override {
        if (!takeSpans) {
            return false;
        }
        text += " P" + std::to_string(indexOfLevel(r, records)) + ":" + std::to_string(a.span) + "-" +
                std::to_string(b.span);
        return true;
    }
    std::string str() const { return text.empty() ? text : text.substr(1); }

    std::int64_t records;
    std::vector<Step> steps;
    std::string text;
    std::size_t stopAfter = SIZE_MAX;
    bool takeGaps = false;
    bool takeSpans = false;
};

// The in-memory reference: every target step that meets [from, to] (a range that starts before the
// target axis starts with it) gets the source record that holds its end tick, or no data.
std::vector<Step> reference(const LevelLogger& source, const SeqCommon& target, std::int64_t from,
                            std::int64_t to) {
    std::vector<Step> out;
    for (const SeqPeriod& p : target.getPeriods()) {
        for (std::int64_t k = 0; k < p.recsCount; ++k) {
            const std::int64_t begin = p.startTime.span + k * p.step.span;
            const std::int64_t end = begin + p.step.span - 1;
            if (end < from || begin > to) {
                continue;
            }
            Step s{end, -1, fill_kind::noData, 0};
            for (std::int64_t i = 0; i < source.count(); ++i) {
                const auto u = static_cast<std::size_t>(i);
                const std::int64_t srcStep = source.steps[u].span;
                const std::int64_t srcStart = source.endTicks[u].span - srcStep + 1;
                if (srcStart <= end && end <= source.endTicks[u].span) {
                    const bool spanned = srcStep > p.step.span && begin != srcStart;
                    s = {end, i, spanned ? fill_kind::spanned : fill_kind::record,
                         seqtest::overloadOf(i) ? 1 : 0};
                    break;
                }
            }
            out.push_back(s);
        }
    }
    return out;
}

SeqCommon axisOf(std::int64_t leadingGap, std::initializer_list<LevelRun> runs) {
    SeqCommon axis;
    std::int64_t start = 1;
    if (leadingGap > 0) {
        axis.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(100), 0, 0, 0, DateTimeSpan(leadingGap)));
        start += leadingGap;
    }
    std::int64_t index = 0;
    for (const LevelRun& r : runs) {
        axis.addPeriod(SeqPeriod(DateTimeSpan(start), DateTimeSpan(r.step), index, r.records, 0,
                                 DateTimeSpan(r.pauseAfter)));
        start += r.records * r.step + r.pauseAfter;
        index += r.records;
    }
    return axis;
}

std::vector<Step> reStep(LevelSequence& seq, SeqCommon& target, std::int64_t from, std::int64_t to,
                         StepLog& log) {
    seq.reStep(DateTimeSpan(from), DateTimeSpan(to), &target, &log, seq.getSeqCommon(), seq.getDataParams());
    return log.steps;
}

// Source: a leading gap, 100 ms, 1 s with a pause, 100 ms with a pause, 300 ms. Targets: the source's own
// axis, finer, coarser, mixed with pauses, and one that starts late and runs past the source's end.
TEST(ReStep, AgreesWithTheReferenceOnEveryTargetAxis) {
    const LevelRun runs[] = {{50, 100, 0}, {20, 1000, 3000}, {30, 100, 250}, {10, 300, 0}};
    LevelLogger logger(runs, 700);
    auto seq = seqtest::openLevelSequence(logger);
    const std::int64_t sourceEnd = logger.endTicks.back().span;

    std::vector<std::pair<const char*, SeqCommon>> targets = {
        {"own", logger.axis},
        {"100 ms", axisOf(0, {{(sourceEnd + 5000) / 100, 100, 0}})},
        {"40 ms", axisOf(0, {{(sourceEnd + 500) / 40, 40, 0}})},
        {"1 s", axisOf(0, {{sourceEnd / 1000 + 3, 1000, 0}})},
        {"700 ms", axisOf(300, {{sourceEnd / 700 + 3, 700, 0}})},
        {"mixed", axisOf(450, {{60, 50, 1234}, {23, 250, 0}, {40, 1000, 777}, {100, 100, 0}})},
        {"late", axisOf(20000, {{700, 30, 10}, {400, 125, 0}})},
        {"early", SeqCommon()},
    };
    // A target that begins before the source: its first steps have no data, the source's records follow.
    targets.back().second.addPeriod(
        SeqPeriod(DateTimeSpan(-3000), DateTimeSpan(200), 0, 100, 0, DateTimeSpan()));
    std::mt19937_64 rng(11);
    for (auto& [name, target] : targets) {
        const std::int64_t targetEnd = target.getDuration().span;
        std::vector<std::pair<std::int64_t, std::int64_t>> ranges = {{1, targetEnd},
                                                                     {-1000000, targetEnd + 900}};
        for (int k = 0; k < 20; ++k) {
            const auto a = static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(targetEnd + 1000));
            const auto len = static_cast<std::int64_t>(rng() % 8000);
            ranges.emplace_back(a, a + len);
            ranges.emplace_back(a, a);  // a single value
        }
        for (const auto& [from, to] : ranges) {
            SCOPED_TRACE(testing::Message() << name << " [" << from << ", " << to << "]");
            const std::vector<Step> expected = reference(logger, target, from, to);
            StepLog plain(logger.count());
            EXPECT_EQ(reStep(*seq, target, from, to, plain), expected);
            StepLog gaps(logger.count());
            gaps.takeGaps = true;
            EXPECT_EQ(reStep(*seq, target, from, to, gaps), expected);
        }
    }
}

TEST(ReStep, EdgeCasesOnASmallAxis) {
    // Source: 3 records of 1 s from 1 (ends 1000, 2000, 3000), pause 2000 (flags 1), 2 records of 1 s
    // (ends 6000, 7000).
    const LevelRun runs[] = {{3, 1000, 2000}, {2, 1000, 0}};
    LevelLogger logger(runs);
    {
        std::vector<SeqPeriod> periods = logger.axis.getPeriods();
        periods[0].flags = 1;
        ASSERT_FALSE(logger.axis.assignChecked(5, DateTimeSpan(7000), periods, DateTimeSpan(1000),
                                               DateTimeSpan(1000), std::nullopt));
    }
    auto seq = seqtest::openLevelSequence(logger);
    SeqCommon fine = axisOf(0, {{90, 100, 0}});                       // 100 ms to 9000
    SeqCommon equal = axisOf(0, {{9, 1000, 0}});                      // 1 s to 9000
    SeqCommon withBreak = axisOf(0, {{4, 500, 3000}, {20, 250, 0}});  // pause [2001, 5000]
    struct Case {
        const char* what;
        SeqCommon* target;
        std::int64_t from;
        std::int64_t to;
        bool takeGaps;
        std::size_t stopAfter;
        const char* expected;
    };
    const Case cases[] = {
        {"single value at a target end tick inside a source record", &fine, 1500, 1500, false, SIZE_MAX,
         "S100 k1@1500"},
        {"single value at the first target step of a source record", &fine, 1100, 1100, false, SIZE_MAX,
         "S100 k0@1100"},
        {"single value inside a target record", &equal, 1234, 1234, false, SIZE_MAX, "S1000 k0@2000"},
        {"ten target steps per source record", &fine, 1001, 2000, false, SIZE_MAX,
         "S100 k0@1100 k1@1200 k1@1300 k1@1400 k1@1500 k1@1600 k1@1700 k1@1800 k1@1900 k1@2000"},
        {"range starting inside a longer source record", &fine, 1250, 1400, false, SIZE_MAX,
         "S100 k1@1300 k1@1400"},
        {"equal steps", &equal, 1, 3000, false, SIZE_MAX, "S1000 k0@1000 k0@2000 k0@3000"},
        {"steps in a source break, one by one", &equal, 3001, 6000, false, SIZE_MAX,
         "k2@4000 k2@5000 S1000 k0@6000"},
        {"steps in a source break as one run, with the period's flags", &equal, 3001, 6000, true, SIZE_MAX,
         "G4000-5000/1 S1000 k0@6000"},
        {"steps after the source's end", &equal, 6001, 9000, true, SIZE_MAX, "S1000 k0@7000 G8000-9000/0"},
        {"a target period with a new step after a target pause", &withBreak, 1, 6000, true, SIZE_MAX,
         "S500 k0@500 k1@1000 k0@1500 k1@2000 S250 k0@5250 k1@5500 k1@5750 k1@6000"},
        {"from inside a target pause", &withBreak, 2500, 5600, true, SIZE_MAX,
         "S250 k0@5250 k1@5500 k1@5750"},
        {"a functor that stops at once", &fine, 1, 9000, false, 1, "S100 k0@100"},
        {"from later than to", &fine, 5000, 4000, false, SIZE_MAX, ""},
        {"from after the target's end", &fine, 9001, 9500, false, SIZE_MAX, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepLog log(logger.count());
        log.takeGaps = c.takeGaps;
        log.stopAfter = c.stopAfter;
        reStep(*seq, *c.target, c.from, c.to, log);
        EXPECT_EQ(log.str(), c.expected);
    }
}

// A functor that takes whole source records: each is offered once for its target steps, and the walk
// goes on after it, also where a source record spans a target period's end.
TEST(ReStep, WholeRecordsTakenAtOnce) {
    const LevelRun runs[] = {{3, 1000, 0}};
    LevelLogger logger(runs);
    auto seq = seqtest::openLevelSequence(logger);
    SeqCommon fine = axisOf(0, {{15, 100, 0}, {20, 50, 0}});  // period change at 1501, inside record 1
    StepLog log(logger.count());
    log.takeSpans = true;
    reStep(*seq, fine, 1, 3000, log);
    EXPECT_EQ(log.str(), "S100 P0:1-1000 P1:1001-2000 S50 P1:1001-2000 P2:2001-3000");
    StepLog cut(logger.count());
    cut.takeSpans = true;
    reStep(*seq, fine, 1250, 1400, cut);
    EXPECT_EQ(cut.str(), "S100 P1:1001-2000");
}

// An axis with records but no positive step is refused as a whole instead of dividing by the step or
// walking on the spot.
TEST(ReStep, NonPositiveStepsAreRefused) {
    const LevelRun runs[] = {{10, 100, 0}};
    LevelLogger logger(runs);
    auto seq = seqtest::openLevelSequence(logger);
    for (std::int64_t step : {0, -100}) {
        SCOPED_TRACE(step);
        SeqCommon target;
        target.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(100), 0, 2, 0, DateTimeSpan()));
        target.addPeriod(SeqPeriod(DateTimeSpan(201), DateTimeSpan(step), 2, 5, 0, DateTimeSpan()));
        StepLog log(logger.count());
        reStep(*seq, target, 1, 2000, log);
        EXPECT_EQ(log.str(), "");

        SeqCommon source;
        source.addPeriod(SeqPeriod(DateTimeSpan(1), DateTimeSpan(step), 0, 10, 0, DateTimeSpan()));
        StepLog fromBad(logger.count());
        seq->reStep(DateTimeSpan(1), DateTimeSpan(1000), &logger.axis, &fromBad, &source,
                    seq->getDataParams());
        EXPECT_EQ(fromBad.str(), "");
    }
    // The adapter alone: no step, no target ticks.
    StepLog log(logger.count());
    ReStepSeqFunc<Db100> adapter(&log);
    adapter.setRange(DateTimeSpan(100), DateTimeSpan(1000), DateTimeSpan(0));
    adapter.fillGap(0);
    EXPECT_EQ(adapter.getCount(), 0);
    adapter.onStep(DateTimeSpan(100));
    EXPECT_FALSE(adapter(seqtest::levelOf(0), DateTimeSpan(100), 0));
    EXPECT_EQ(log.str(), "");
}

// The gap fill of the adapter: both ends included, the count of the last call only, a functor that
// stopped still gets the run offered but no further step.
TEST(ReStep, GapFillCountsAndStops) {
    StepLog log(0);
    ReStepSeqFunc<Db100> adapter(&log);
    adapter.setRange(DateTimeSpan(0), DateTimeSpan(30000), DateTimeSpan(10000));
    adapter.fillGap(0);
    EXPECT_EQ(adapter.getCount(), 4);
    EXPECT_EQ(log.str(), "k2@0 k2@10000 k2@20000 k2@30000");

    log.takeGaps = true;
    adapter.setRange(DateTimeSpan(0), DateTimeSpan(30000), DateTimeSpan(10000));
    adapter.fillGap(3);
    EXPECT_EQ(adapter.getCount(), 4);

    StepLog stopping(0);
    stopping.stopAfter = 2;
    ReStepSeqFunc<Db100> stops(&stopping);
    stops.setRange(DateTimeSpan(0), DateTimeSpan(30000), DateTimeSpan(10000));
    stops.fillGap(0);
    EXPECT_EQ(stops.getCount(), 2);
    EXPECT_FALSE(stops.isContinue());
    stops.setRange(DateTimeSpan(0), DateTimeSpan(0), DateTimeSpan(10000));
    stops.fillGap(0);
    EXPECT_EQ(stops.getCount(), 0);
    EXPECT_EQ(stopping.str(), "k2@0 k2@10000");
}

// While a walk holds the sequence, a writer that asks for it waits; the walk's inner range reads go on
// without queueing behind the writer, and every record of the walk is read without the writer's edit.
TEST(ReStep, WalkFinishesWhileAWriterWaits) {
    const LevelRun runs[] = {{200, 100, 500}, {200, 100, 500}, {200, 100, 0}};
    LevelLogger logger(runs);
    auto seq = seqtest::openLevelSequence(logger);
    struct Starter : StepLog {
        using StepLog::StepLog;
        bool operator()(const Db100& r, const DateTimeSpan& t, unsigned char s, int kind) override {
            if (steps.empty()) {
                writer = std::async(std::launch::async, [this] {
                    TimeRange all;
                    all.add(DateTimeSpan(1), DateTimeSpan(1000000));
                    sequence->addValueEdit(ValueEdit(all, ValueEdit::Offset, 10.0));
                });
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the writer queue
            }
            return StepLog::operator()(r, t, s, kind);
        }
        LevelSequence* sequence = nullptr;
        std::future<void> writer;
    };
    auto walk = std::async(std::launch::async, [&] {
        Starter log(logger.count());
        log.sequence = seq.get();
        reStep(*seq, logger.axis, 1, 1000000, log);
        log.writer.get();
        return log.steps;
    });
    if (walk.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        std::fprintf(stderr, "walk and writer stalled\n");
        std::abort();  // a stalled walk cannot be joined
    }
    EXPECT_EQ(walk.get(), reference(logger, logger.axis, 1, 1000000));
    EXPECT_EQ(seq->copyValueEdits().size(), 1u);
}

}  // namespace
