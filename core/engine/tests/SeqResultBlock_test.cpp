#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/engine/SeqFuncAgreg.hpp"
#include "core/engine/SeqFuncAgregTotal.hpp"
#include "core/engine/Sequence.hpp"
#include "core/engine/tests/AgregTestSupport.hpp"
#include "core/engine/tests/SequenceTestFixture.hpp"

namespace {

using seqtest::LevelLogger;
using seqtest::LevelRun;
using seqtest::LevelSequence;

// What a range read tells its callback, as text. The single-record form goes through the default run
// handling; the run form takes whole runs itself and checks that each lies inside one period.
struct SingleLog : SeqResultFunc<Db100> {
    bool operator()(const Db100& r, const DateTimeSpan& t, unsigned char s) override {
        text += " r" + std::to_string(r.db100) + "@" + std::to_string(t.span) + "/" + std::to_string(int(s));
        return ++delivered < stopAfter;
    }
    void onStep(const DateTimeSpan& step) override { text += " S" + std::to_string(step.span); }
    void onBreak(const DateTimeSpan& length, const DateTimeSpan& lastTick, unsigned char flags) override {
        text += " B" + std::to_string(length.span) + "@" + std::to_string(lastTick.span) + "/" +
                std::to_string(int(flags));
    }
    std::string text;
    std::size_t delivered = 0;
    std::size_t stopAfter = SIZE_MAX;
};

struct RunLog : SingleLog {
    bool operator()(const Db100&, const DateTimeSpan&, unsigned char) override {
        ADD_FAILURE() << "a run callback got a single record";
        return false;
    }
    bool onBlock(const SeqResultBlock<Db100>& block) override {
        EXPECT_GT(block.count, 0u);
        longest = std::max(longest, block.count);
        for (std::size_t k = 0; k < block.count; ++k) {
            if (!SingleLog::operator()(block.records[k], block.endTick(k), block.status[k]))
                return false;
        }
        return true;
    }
    std::size_t longest = 0;
};

struct Case {
    std::int64_t first;
    std::int64_t count;
    std::size_t stopAfter;
};

// Mixed steps, pauses, a leading gap, a run longer than one 64 KiB read, and edits that begin and end
// inside runs: a callback that takes runs hears exactly what one that takes single records hears, down
// to where an early stop leaves off.
TEST(SeqResultBlock, RunsCarryWhatSingleRecordsCarry) {
    const LevelRun runs[] = {{700, 100, 0}, {300, 1000, 5000}, {20000, 100, 125}, {3, 250, 0}};
    LevelLogger logger(runs, 1000);
    auto seq = seqtest::openLevelSequence(logger);
    TimeRange offset;
    offset.add(DateTimeSpan(25050), DateTimeSpan(400000));
    TimeRange limit;
    limit.add(DateTimeSpan(500000), DateTimeSpan(1500000));
    seq->addValueEdits({ValueEdit(offset, ValueEdit::Offset, 3.5), ValueEdit(limit, ValueEdit::Limit, 50.0)});

    const std::int64_t all = logger.count();
    const Case cases[] = {
        {0, all, SIZE_MAX}, {0, all, 1},         {0, all, 300},           {650, 400, SIZE_MAX},
        {700, 1, SIZE_MAX}, {999, 20002, 17000}, {all - 2, 10, SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << "+" << c.count << " stop " << c.stopAfter);
        SingleLog single;
        single.stopAfter = c.stopAfter;
        seq->readRecordRange(c.first, c.count, &single, seq->getSeqCommon(), seq->getDataParams());
        RunLog run;
        run.stopAfter = c.stopAfter;
        SeqDataParamsEx<LevelSequence> params(*seq);
        seq->readRecordRange(c.first, c.count, &run, seq->getSeqCommon(), &params);
        EXPECT_EQ(run.text, single.text);
        const auto there = static_cast<std::size_t>(std::min(c.count, all - c.first));
        EXPECT_EQ(run.delivered, std::min(c.stopAfter, there));
        if (c.count > 300 && c.stopAfter > 300) {
            EXPECT_GT(run.longest, 1u);  // the walk really hands runs
        }
    }
}

// The aggregation functors take runs record by record: their own stop rules end a run where the same
// records handed one at a time would have ended.
TEST(SeqResultBlock, AggregationFunctorsStopInsideARunWhereSingleRecordsStop) {
    using agreg_test::TickRecorder;
    std::vector<Db100> levels(10, Db100(60.0));
    std::vector<unsigned char> status(10, 0);
    const SeqResultBlock<Db100> block{levels.data(), status.data(), levels.size(), DateTimeSpan(1000),
                                      DateTimeSpan(1000)};

    // Totals: the continue flag turns off while the fourth record is taken.
    {
        SeqAgregFunc<Db100, SeqInfo> a(SeqInfo(), false, false);
        unsigned char keepGoing = 1;
        struct StopAtFour : TickRecorder<Db100> {
            unsigned char* flag = nullptr;
            bool operator()(const Db100& r, const DateTimeSpan& t, unsigned char s) override {
                const bool more = TickRecorder<Db100>::operator()(r, t, s);
                if (ticks.size() == 4)
                    *flag = 0;
                return more;
            }
            using TickRecorder<Db100>::operator();
        };
        auto recorder = std::make_unique<StopAtFour>();
        recorder->flag = &keepGoing;
        StopAtFour& b = *recorder;
        a.blockFunc = std::move(recorder);
        SeqFuncAgregTotal<Db100, SeqInfo> total(&a, DateTimeSpan(), false, &keepGoing);
        total.onStep(DateTimeSpan(1000));
        EXPECT_FALSE(total.onBlock(block));
        EXPECT_EQ(b.ticks, (std::vector<DateTimeSpan>{DateTimeSpan(1000), DateTimeSpan(2000),
                                                      DateTimeSpan(3000), DateTimeSpan(4000)}));
    }
    // Groups of three: a receiver that refuses the first group ends the run at the third record.
    {
        SeqAgregFunc<Db100, SeqInfo> a(SeqInfo(), false, true);
        a.blockFunc = std::make_unique<TickRecorder<Db100>>();
        agreg_test::Recorder<Db100> out;
        out.answer = false;
        const std::int64_t three = 3;
        SeqFuncAgreg<Db100, SeqInfo> groups(&out, &a, &three);
        groups.onStep(DateTimeSpan(1000));
        EXPECT_FALSE(groups.onBlock(block));
        ASSERT_EQ(out.blocks.size(), 1u);
        EXPECT_EQ(out.blocks[0].tick, DateTimeSpan(3000));
        EXPECT_EQ(out.steps, (std::vector<DateTimeSpan>{DateTimeSpan(3000)}));
    }
}

}  // namespace
