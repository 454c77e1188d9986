#include "core/engine/BlockFunc.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/engine/BlockFuncNone.hpp"

namespace {

using Count = BlockFunc<int>::Count;

// Counts only; its result is the number of records it reduced.
class CountingBlockFunc : public BlockFunc<int> {
public:
    using BlockFunc<int>::operator();
    bool operator()(const int& record, const DateTimeSpan& endTick, unsigned char status) override {
        sum += record;
        ++reduced;
        return BlockFunc<int>::operator()(record, endTick, status);
    }
    int result() const override { return sum; }
    int sum = 0;
    int reduced = 0;
};

TEST(BlockFuncTest, ExtendedCallCountsEmptySlotsWithoutReducing) {
    CountingBlockFunc f;
    EXPECT_TRUE(f(5, DateTimeSpan(1000), 0x1, fill_kind::record));
    EXPECT_TRUE(f(7, DateTimeSpan(2000), 0x0, fill_kind::spanned));
    EXPECT_TRUE(f(100, DateTimeSpan(3000), 0x4, fill_kind::noData));
    EXPECT_TRUE(f(100, DateTimeSpan(4000), 0x0, fill_kind::unreduced));
    EXPECT_EQ(f.sum, 12);
    EXPECT_EQ(f.validCount(), 2);
    EXPECT_EQ(f.emptyCount(), 2);
    EXPECT_EQ(f.recordCount(), 4);
    EXPECT_EQ(f.lastTick(), DateTimeSpan(4000));
    EXPECT_EQ(f.lastValidTick(), DateTimeSpan(2000));
    EXPECT_EQ(f.statusFlags(), 0x5);
    EXPECT_FALSE(f.isEmpty());
}

TEST(BlockFuncTest, BreaksCountMissingSlotsOnlyWhenFlagged) {
    struct Case {
        std::int64_t step;
        std::int64_t length;
        unsigned char flags;
        Count missing;
        std::int64_t missingLength;
    };
    const std::vector<Case> cases = {
        {1000, 5000, 1, 5, 5000},  //
        {1000, 5000, 0, 0, 0},     //
        {0, 5000, 1, 0, 5000},     // no step told: the length counts, the slots cannot
        {1000, 5500, 3, 5, 5500},  // truncating division
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step * 1000 + c.flags);
        CountingBlockFunc f;
        f.onStep(DateTimeSpan(c.step));
        f.onBreak(DateTimeSpan(c.length), DateTimeSpan(99000), c.flags);
        EXPECT_EQ(f.missingCount(), c.missing);
        EXPECT_EQ(f.missingLength(), DateTimeSpan(c.missingLength));
    }
}

TEST(BlockFuncTest, FillEmptyStopsAtTheEndOfTheBlock) {
    struct Case {
        std::string name;
        Count before;  // records already in the block
        std::int64_t tick;
        std::int64_t until;
        bool counted;
        Count blockLength;
        bool complete;
        Count filled;
        std::int64_t tickAfter;
    };
    const std::vector<Case> cases = {
        {"one slot, block not full", 7, 10000, 10000, false, 10, false, 1, 11000},
        {"run longer than the block", 7, 7000, 10000, true, 10, true, 3, 10000},
        {"run ends the block exactly", 7, 8000, 10000, true, 10, true, 3, 11000},
        {"full block starts a new one", 10, 1000, 20000, false, 10, true, 10, 11000},
        {"block length 0 counts as 1", 0, 1000, 5000, false, 0, true, 1, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CountingBlockFunc f;
        for (Count i = 0; i < c.before; ++i)
            f(1, DateTimeSpan(1000 * (i + 1)), 0);
        f.heldFlag() = 1;
        DateTimeSpan tick(c.tick);
        EXPECT_EQ(f.fillEmpty(tick, DateTimeSpan(c.until), DateTimeSpan(1000), c.counted, c.blockLength),
                  c.complete);
        EXPECT_EQ(f.emptyCount(), c.filled);
        EXPECT_EQ(f.missingCount(), c.counted ? c.filled : 0);
        EXPECT_EQ(f.missingLength(), DateTimeSpan(c.counted ? c.filled * 1000 : 0));
        EXPECT_EQ(tick, DateTimeSpan(c.tickAfter));
        EXPECT_EQ(f.lastTick(), DateTimeSpan(c.tickAfter - 1000));
        EXPECT_EQ(f.heldFlag(), 0);
    }
}

TEST(BlockFuncTest, FillEmptyWithoutStepEndsTheCallersLoop) {
    CountingBlockFunc f;
    DateTimeSpan tick(1000);
    const DateTimeSpan until(5000);
    int calls = 0;
    while (tick <= until && calls < 10) {
        f.fillEmpty(tick, until, DateTimeSpan(0), true, 4);
        ++calls;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.recordCount(), 0);
}

TEST(BlockFuncTest, FillHeldReducesTheRecordOncePerBlock) {
    CountingBlockFunc f;
    DateTimeSpan tick(1000);
    DateTimeSpan ownerTick(0);
    const DateTimeSpan until(6000);
    // Six slots into blocks of four: the first block completes, the record enters once.
    EXPECT_TRUE(f.fillHeld(3, tick, until, DateTimeSpan(1000), 0x2, 4, ownerTick));
    EXPECT_EQ(f.reduced, 1);
    EXPECT_EQ(f.validCount(), 4);
    EXPECT_EQ(tick, DateTimeSpan(5000));
    EXPECT_EQ(ownerTick, DateTimeSpan(4000));
    EXPECT_EQ(f.lastValidTick(), until);
    EXPECT_EQ(f.heldFlag(), 0);
    f.reset();
    // The rest goes into the next block, which takes the record again and holds it.
    EXPECT_FALSE(f.fillHeld(3, tick, until, DateTimeSpan(1000), 0x2, 4, ownerTick));
    EXPECT_EQ(f.reduced, 2);
    EXPECT_EQ(f.validCount(), 2);
    EXPECT_EQ(f.heldFlag(), 1);
    EXPECT_EQ(f.lastTick(), DateTimeSpan(6000));
    EXPECT_FALSE(f.takesSpans());
}

TEST(BlockFuncTest, ContinueFlagAnswersEveryCall) {
    CountingBlockFunc f;
    unsigned char keepGoing = 1;
    f.setContinueFlag(&keepGoing);
    EXPECT_TRUE(f(1, DateTimeSpan(1000), 0));
    keepGoing = 0;
    EXPECT_FALSE(f(1, DateTimeSpan(2000), 0));
    EXPECT_FALSE(f(1, DateTimeSpan(3000), 0, fill_kind::noData));
    const float v = 1.0f;
    EXPECT_FALSE(f.addBlockValues(&v, 1, DateTimeSpan(4000), 0, fill_kind::record, 1, 0, 0));
    f.setContinueFlag(nullptr);
    EXPECT_TRUE(f(1, DateTimeSpan(5000), 0));
}

TEST(BlockFuncTest, NoneCountsButGivesAnEmptyRecord) {
    BlockFuncNone<std::string> f;
    f(std::string("abc"), DateTimeSpan(1000), 0);
    EXPECT_EQ(f.validCount(), 1);
    EXPECT_EQ(f.result(), std::string());
    std::vector<float> bands{1.0f};
    EXPECT_EQ(f.bandResults(bands), 0u);
    EXPECT_EQ(f.resultAsFloat(), 0.0f);

    BlockFuncNone<std::string> copy(f);
    EXPECT_EQ(copy.validCount(), 1);
    EXPECT_EQ(copy.lastTick(), DateTimeSpan(1000));
}

}  // namespace
