#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "core/types/HistogramResults.hpp"
#include "core/types/OctaveHistogramInfo.hpp"

namespace {

TEST(HistogramResultsTest, OldThirtyTwoBitCountsWidenWithoutLoss) {
    HistogramResults r;
    r.setCountsFromVersion0({0, 1, INT32_MAX, -1, INT32_MIN});
    const std::vector<std::int64_t> expected{0, 1, INT32_MAX, -1, INT32_MIN};
    EXPECT_EQ(r.histogram, expected);
}

TEST(HistogramResultsTest, ClassesFromAWidthSpanOneHundredTwentyDecibels) {
    struct Case {
        std::int32_t width;
        bool ok;
        std::int32_t classes;
    };
    for (const Case& c : {Case{100, true, 120}, Case{50, true, 240}, Case{700, true, 17},
                          Case{12001, true, 0}, Case{0, false, 0}, Case{-100, false, 0}}) {
        HistogramInfo info;
        EXPECT_EQ(info.initFromClassWidth(c.width), c.ok) << c.width;
        EXPECT_EQ(info.nofClasses, c.classes) << c.width;
        EXPECT_EQ(info.classWidth.db100, c.ok ? c.width : 0) << c.width;
        EXPECT_EQ(info.bottomClass.db100, c.ok ? c.width : 0) << c.width;
    }
}

TEST(HistogramResultsTest, OldClassLayoutInTenthsIsScaled) {
    HistogramInfo info;
    info.setFromVersion0(Db10::fromRaw(250), Db10::fromRaw(5));
    EXPECT_EQ(info.bottomClass.db100, 2500);
    EXPECT_EQ(info.classWidth.db100, 50);
    info.setFromVersion0(Db10::fromRaw(INT32_MAX), Db10::fromRaw(INT32_MIN));
    EXPECT_EQ(info.bottomClass.db100, INT32_MAX);
    EXPECT_EQ(info.classWidth.db100, INT32_MIN + 1);
}

TEST(HistogramResultsTest, CopyTakesClassesAndCounts) {
    HistogramResults source;
    source.seqInfo.prof = 1;
    source.histInfo.initFromClassWidth(100);
    source.histogram = {3, 0, 9};
    HistogramResults copy(source);
    EXPECT_EQ(copy.seqInfo, source.seqInfo);
    EXPECT_EQ(copy.histInfo, source.histInfo);
    EXPECT_EQ(copy.histogram, source.histogram);

    OctaveHistogramInfo a, b;
    a.initFromClassWidth(100);
    b = a;
    b.nofHistograms = 36;
    EXPECT_NE(a, b);
    a.nofHistograms = 36;
    EXPECT_EQ(a, b);
}

}  // namespace
