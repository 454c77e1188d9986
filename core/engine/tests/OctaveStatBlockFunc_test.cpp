#include "core/engine/OctaveStatBlockFunc.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr std::int32_t undefinedLevel = Db100::undefinedLevel;

OctaveStatResults table(const std::vector<std::int32_t>& values, std::vector<std::int32_t> lnLevels = {10}) {
    OctaveStatResults r;
    r.lnLevels = std::move(lnLevels);
    r.octHistInfo.nofHistograms = 2;
    for (std::int32_t v : values)
        r.push_back(Db100::fromRaw(v));
    return r;
}

std::vector<std::int32_t> raw(const std::vector<Db100>& levels) {
    std::vector<std::int32_t> out;
    out.reserve(levels.size());
    for (const Db100& l : levels)
        out.push_back(l.db100);
    return out;
}

TEST(OctaveStatBlockFuncTest, EveryKindOverOneBlock) {
    // One row of two bands; the second record lacks band 1.
    const std::vector<OctaveStatResults> block = {table({6000, 3000}, {10, 90}), table({7000, 2000}),
                                                  table({undefinedLevel})};
    struct Case {
        const char* name;
        std::unique_ptr<BlockFunc<OctaveStatResults>> f;
        std::vector<std::int32_t> expected;
    };
    std::vector<Case> cases;
    cases.push_back(
        {"peak", std::make_unique<OctaveStatBlockFunc<SimpleBlockFuncPeak>>(2, 0.0), {7000, 3000}});
    cases.push_back({"min", std::make_unique<OctaveStatBlockFunc<SimpleBlockFuncMin>>(2, 0.0), {6000, 2000}});
    cases.push_back(
        {"none", std::make_unique<OctaveStatBlockFunc<SimpleBlockFuncNone>>(2, 0.0), {7000, 2000}});
    cases.push_back(
        {"running", std::make_unique<OctaveStatBlockFunc<SimpleBlockFuncRunningLeq>>(2, 0.0), {7000, 2000}});
    // 10 log10((10^6 + 10^7) / 2) = 67.40; 10 log10((10^3 + 10^2) / 2) = 27.40
    cases.push_back({"rms", std::make_unique<OctaveStatBlockFunc<SimpleBlockFuncRms>>(2, 0.0), {6740, 2740}});
    // 5 log10(10^12 + 10^14) = 70.02; 5 log10(10^6 + 10^4) = 30.02
    cases.push_back({"vdv", std::make_unique<OctaveStatBlockFunc<SimpleBlockFuncVdv>>(2, 0.0), {7002, 3002}});
    cases.push_back(
        {"lav 3 dB", std::make_unique<OctaveStatBlockFunc<SimpleBlockFuncLav>>(2, 3.0), {6740, 2740}});
    // The aggregation builds Lav with the parameter 0: the divisor is 0 and the level has no finite
    // value, so it is left undefined rather than stored as an infinity.
    cases.push_back({"lav without exchange rate",
                     std::make_unique<OctaveStatBlockFunc<SimpleBlockFuncLav>>(2, 0.0),
                     {undefinedLevel, undefinedLevel}});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::int64_t tick = 0;
        for (const OctaveStatResults& r : block)
            (*c.f)(r, DateTimeSpan(tick += 1000), 0);
        const OctaveStatResults result = c.f->result();
        EXPECT_EQ(raw(result), c.expected);
        EXPECT_EQ(result.lnLevels, (std::vector<std::int32_t>{10, 90}));
        EXPECT_EQ(result.octHistInfo.nofHistograms, 2);
        EXPECT_EQ(c.f->validCount(), 3);

        // An empty block: the configured count of undefined values, nothing from the last block.
        c.f->reset();
        EXPECT_TRUE(c.f->isEmpty());
        const OctaveStatResults empty = c.f->result();
        EXPECT_EQ(raw(empty), (std::vector<std::int32_t>{undefinedLevel, undefinedLevel}));
        EXPECT_TRUE(empty.lnLevels.empty());
        std::vector<float> out;
        EXPECT_EQ(c.f->bandResults(out), 2u);
        EXPECT_EQ(out.size(), 2u);
    }
}

TEST(OctaveStatBlockFuncTest, BreaksAndRunsWithoutDataReachEveryValue) {
    // Lav at 3 dB over two records at 80 dB and two counted missing slots is 3 dB below 80.
    OctaveStatBlockFunc<SimpleBlockFuncLav> f(2, 3.0);
    f.onStep(DateTimeSpan(1000));
    f(table({8000, 8000}), DateTimeSpan(1000), 0);
    f(table({8000}), DateTimeSpan(2000), 0);
    DateTimeSpan tick(3000);
    EXPECT_FALSE(f.fillEmpty(tick, DateTimeSpan(3000), DateTimeSpan(1000), true, 10));
    f.onBreak(DateTimeSpan(1000), DateTimeSpan(4000), 1);
    EXPECT_EQ(f.missingCount(), 2);
    EXPECT_EQ(f.element(0).missingCount(), 2);
    EXPECT_EQ(f.element(1).missingCount(), 2);
    // Band 0: 10 log10(2 * 10^8 / 4) = 76.99; band 1: 10 log10(10^8 / 3) = 75.23
    EXPECT_EQ(raw(f.result()), (std::vector<std::int32_t>{7699, 7523}));
}

}  // namespace
