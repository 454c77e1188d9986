#include "core/engine/SeqFuncAgregTotal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/engine/tests/AgregTestSupport.hpp"
#include "core/types/MainResSeqInfo.hpp"
#include "core/types/ProfileInfo.hpp"

namespace {

using namespace agreg_test;
using Agreg = SeqAgregFunc<OctaveResults, OctaveSeqInfo>;
using Total = SeqFuncAgregTotal<OctaveResults, OctaveSeqInfo>;

TickRecorder<OctaveResults>& recordTicks(Agreg& a) {
    a.blockFunc = std::make_unique<TickRecorder<OctaveResults>>();
    return static_cast<TickRecorder<OctaveResults>&>(*a.blockFunc);
}

TEST(SeqFuncAgregTotalTest, SpreadsEachRecordOverShorterSteps) {
    Agreg a(octaveInfo(6), false, false);
    auto& b = recordTicks(a);
    Total total(&a, DateTimeSpan(1000), true, nullptr);
    total.onStep(DateTimeSpan(10000));
    EXPECT_TRUE(total(spectrum(60.0), DateTimeSpan(20000), 0));
    ASSERT_EQ(b.ticks.size(), 10u);
    EXPECT_EQ(b.ticks.front(), DateTimeSpan(11000));
    EXPECT_EQ(b.ticks.back(), DateTimeSpan(20000));
    EXPECT_EQ(b.told, (std::vector<DateTimeSpan>{DateTimeSpan(1000)}));
}

TEST(SeqFuncAgregTotalTest, TellsTheStepOnlyWhenItChanges) {
    Agreg a(octaveInfo(6), false, false);
    auto& b = recordTicks(a);
    unsigned char keepGoing = 1;
    Total total(&a, DateTimeSpan(), false, &keepGoing);
    total.onStep(DateTimeSpan(1000));
    total(spectrum(60.0), DateTimeSpan(1000), 0);
    total(spectrum(60.0), DateTimeSpan(2000), 0);
    total.onStep(DateTimeSpan(500));
    keepGoing = 0;
    EXPECT_FALSE(total(spectrum(60.0), DateTimeSpan(2500), 0));
    EXPECT_EQ(b.told, (std::vector<DateTimeSpan>{DateTimeSpan(1000), DateTimeSpan(500)}));
    EXPECT_EQ(b.ticks.size(), 3u);
}

TEST(SeqFuncAgregTotalTest, BreaksInsideTheRangeCountAsMissing) {
    struct Case {
        std::string name;
        std::int64_t last;
        std::int64_t length;
        unsigned char flags;
        std::int64_t missing;
        std::int64_t missingMs;
    };
    const std::vector<Case> cases = {
        {"half inside", 89999, 60000, 1, 30, 30000}, {"flag clear", 89999, 60000, 0, 0, 0},
        {"before the range", 59999, 60000, 1, 0, 0}, {"after the range", 180999, 60000, 1, 0, 0},
        {"inside", 70999, 10000, 1, 10, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Agreg a(octaveInfo(6), false, false);
        Total total(&a, DateTimeSpan(), false, nullptr);
        total.setRange(DateTimeSpan(60000), DateTimeSpan(120000));
        total.onStep(DateTimeSpan(1000));
        total.onBreak(DateTimeSpan(c.length), DateTimeSpan(c.last), c.flags);
        EXPECT_EQ(a.func().missingCount(), c.missing);
        EXPECT_EQ(a.func().missingLength(), DateTimeSpan(c.missingMs));
    }
}

TEST(SeqFuncAgregTotalTest, MeterTotalOverARange) {
    TestSetup setup;
    ProfileInfo profile(1, 1);
    MainResSeqInfo info;
    info.settingsInfo = setup.settings();
    info.profileInfo = &profile;
    SeqAgregFunc<SLMResults, MainResSeqInfo> a(info, false, false);
    ASSERT_TRUE(a.enabled);
    SeqFuncAgregTotal<SLMResults, MainResSeqInfo> total(&a, DateTimeSpan(1000), false, nullptr);
    total.onStep(DateTimeSpan(1000));
    SLMResults r;
    r.slmResultsMask = SLMResults::leqBit;
    r.leq = Db100(60.0);
    total(r, DateTimeSpan(1000), 0);
    r.leq = Db100(70.0);
    total(r, DateTimeSpan(2000), 0);
    const SLMResults sum = a.func().result();
    EXPECT_EQ(sum.leq.db100, 6740);
    EXPECT_EQ(sum.measureTime, DateTimeSpan(2000));
}

}  // namespace
