#include <gtest/gtest.h>

#include <vector>

#include "core/engine/GetResultSeqFunc.hpp"
#include "core/engine/SeqResultFuncExEmpty.hpp"
#include "core/engine/TempSeqResultFunc.hpp"

namespace {

// A walk as the sequences run it: step first, records in order, stop at the first false answer.
template <class F>
int walk(F& f, const std::vector<int>& records) {
    static_cast<SeqResultFunc<int>&>(f).onStep(DateTimeSpan(250));
    int delivered = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        ++delivered;
        if (!f(records[i], DateTimeSpan(1000 * static_cast<std::int64_t>(i + 1)),
               static_cast<unsigned char>(i + 7)))
            break;
    }
    return delivered;
}

TEST(ResultCallbacksTest, GetResultTakesTheFirstRecordOnly) {
    int record = -1;
    DateTimeSpan tick(-1);
    unsigned char status = 0xFF;
    DateTimeSpan step(-1);
    GetResultSeqFunc<int> get(&record, &tick, &status, &step);
    EXPECT_EQ(walk(get, {}), 0);
    EXPECT_FALSE(get.found());
    EXPECT_EQ(record, -1);
    EXPECT_EQ(tick, DateTimeSpan(-1));
    EXPECT_EQ(step, DateTimeSpan(250));  // a step told is written even without records

    EXPECT_EQ(walk(get, {5, 6, 7}), 1);
    EXPECT_TRUE(get.found());
    EXPECT_EQ(record, 5);
    EXPECT_EQ(tick, DateTimeSpan(1000));
    EXPECT_EQ(status, 7);

    SeqResultFuncEx<int>& ex = get;
    EXPECT_FALSE(ex(9, DateTimeSpan(3000), 1, fill_kind::spanned));
    EXPECT_EQ(get.fillKind(), fill_kind::spanned);
    EXPECT_EQ(record, 9);
    EXPECT_FALSE(ex.onGap(DateTimeSpan(), DateTimeSpan(), DateTimeSpan(), 0));

    GetResultSeqFunc<int> noStep(&record, &tick, &status, nullptr);
    walk(noStep, {1});
    EXPECT_TRUE(noStep.found());
}

class Target : public SeqResultFuncEx<int> {
public:
    bool operator()(const int& r, const DateTimeSpan&, unsigned char, int kind) override {
        received.push_back(r);
        kinds.push_back(kind);
        return r != stopAt;
    }
    void onStep(const DateTimeSpan&) override { ++steps; }
    std::vector<int> received;
    std::vector<int> kinds;
    int steps = 0;
    int stopAt = -1;
};

TEST(ResultCallbacksTest, TempAdapterForwardsRecordsAsOwnStepsUntilTheTargetStops) {
    Target target;
    target.stopAt = 2;
    TempSeqResultFunc<int> adapter(&target);
    EXPECT_EQ(walk(adapter, {1, 2, 3}), 2);
    EXPECT_EQ(target.received, (std::vector<int>{1, 2}));
    EXPECT_EQ(target.kinds, (std::vector<int>{fill_kind::record, fill_kind::record}));
    EXPECT_EQ(target.steps, 0);
}

TEST(ResultCallbacksTest, EmptyCallbackEndsTheWalkAtItsFirstRecord) {
    SeqResultFuncExEmpty<int> empty;
    EXPECT_FALSE(empty(1, DateTimeSpan(1000), 0, fill_kind::record));
    EXPECT_FALSE(empty.onSpan(1, DateTimeSpan(), DateTimeSpan(), DateTimeSpan(), 0));
}

}  // namespace
