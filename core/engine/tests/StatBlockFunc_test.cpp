#include "core/engine/StatBlockFunc.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t undefinedLevel = Db100::undefinedLevel;

StatResults stats(const std::vector<std::int32_t>& levels, std::vector<std::int32_t> statN = {}) {
    StatResults r;
    r.statInfo.statN = std::move(statN);
    for (std::int32_t l : levels)
        r.stats.push_back(Db100::fromRaw(l));
    return r;
}

std::vector<std::int32_t> raw(const std::vector<Db100>& levels) {
    std::vector<std::int32_t> out;
    out.reserve(levels.size());
    for (const Db100& l : levels)
        out.push_back(l.db100);
    return out;
}

TEST(StatBlockFuncTest, LastLevelPerEntryWithFirstRecordAsTemplate) {
    struct Case {
        const char* name;
        std::vector<StatResults> block;
        std::vector<std::int32_t> expected;
    };
    const std::vector<Case> cases = {
        {"last record wins",
         {stats({5000, 4000, 3000}, {1, 10, 90}), stats({5500, 4500, 3500}, {5})},
         {5500, 4500, 3500}},
        // A short list or an undefined level leaves the earlier value of that entry.
        {"short and undefined",
         {stats({5000, 4000, 3000}, {1, 10, 90}), stats({5500, undefinedLevel}, {5})},
         {5500, 4000, 3000}},
        // Extra levels beyond the configured entries are not read.
        {"longer record", {stats({5000, 4000, 3000, 2000, 1000}, {1, 10, 90})}, {5000, 4000, 3000}},
        // An entry no record of the block had is undefined, not 0 dB.
        {"entry never seen",
         {stats({5000}, {1, 10, 90}), stats({undefinedLevel, undefinedLevel}, {5})},
         {5000, undefinedLevel, undefinedLevel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StatBlockFunc<SimpleBlockFuncNone> f(3, 0.0);
        std::int64_t tick = 0;
        for (const StatResults& r : c.block)
            f(r, DateTimeSpan(tick += 1000), 0);
        const StatResults result = f.result();
        EXPECT_EQ(raw(result.stats), c.expected);
        EXPECT_EQ(result.statInfo.statN, (std::vector<std::int32_t>{1, 10, 90}));
        // Taking the result changes nothing.
        EXPECT_EQ(raw(f.result().stats), c.expected);
    }
}

TEST(StatBlockFuncTest, EmptyBlockAndReset) {
    StatBlockFunc<SimpleBlockFuncNone> f(2, 0.0);
    EXPECT_TRUE(f.isEmpty());
    EXPECT_EQ(raw(f.result().stats), (std::vector<std::int32_t>{undefinedLevel, undefinedLevel}));
    EXPECT_TRUE(f.result().statInfo.statN.empty());

    f(stats({5000, 4000}, {10, 90}), DateTimeSpan(1000), 1);
    f.reset();
    EXPECT_TRUE(f.isEmpty());
    EXPECT_FALSE(f.templateRecord().has_value());
    EXPECT_EQ(f.statusFlags(), 0);
    EXPECT_EQ(raw(f.result().stats), (std::vector<std::int32_t>{undefinedLevel, undefinedLevel}));

    // A template set by the owner describes the result; records do not replace it.
    f.setTemplate(stats({}, {50}));
    f(stats({6000, 6100}, {1, 2}), DateTimeSpan(2000), 0);
    EXPECT_EQ(f.result().statInfo.statN, (std::vector<std::int32_t>{50}));
    EXPECT_EQ(raw(f.result().stats), (std::vector<std::int32_t>{6000, 6100}));
    EXPECT_FALSE(f.hasResultVector());
}

TEST(StatBlockFuncTest, PartialBlocksAndBandResults) {
    StatBlockFunc<SimpleBlockFuncNone> f(3, 0.0);
    const float block1[] = {50.0f, 40.0f, 30.0f};
    const float block2[] = {55.0f, std::nanf("")};  // entry 1 without data, entry 2 absent
    f.addBlockValues(block1, 3, DateTimeSpan(10000), 0, fill_kind::record, 10, 0, 0);
    f.addBlockValues(block2, 2, DateTimeSpan(20000), 0, fill_kind::record, 10, 0, 0);
    EXPECT_EQ(raw(f.result().stats), (std::vector<std::int32_t>{5500, 4000, 3000}));
    EXPECT_EQ(f.validCount(), 20);

    std::vector<float> out = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
    EXPECT_EQ(f.bandResults(out), 3u);
    EXPECT_EQ(out, (std::vector<float>{55.0f, 40.0f, 30.0f}));

    f.reset();
    EXPECT_EQ(f.bandResults(out), 3u);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(std::isnan(out[0]) && std::isnan(out[1]) && std::isnan(out[2]));
}

}  // namespace
