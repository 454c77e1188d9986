#include <gtest/gtest.h>

#include "core/types/LoudnessResults.hpp"

namespace {

TEST(LoudnessResultsTest, OldFormTakesItsBandCountFromTheValues) {
    LoudnessResults r;
    r.nofTotals = 2;
    r.overload = true;
    r.loudness = {Int10(1.0), Int10(2.5), Int10(3.0), Int10(0.5), Int10(7.0)};
    r.completeVersion0();
    EXPECT_EQ(r.nofBarks, 5);
    EXPECT_EQ(r.nofTotals, 0);
    EXPECT_FALSE(r.overload);
}

TEST(LoudnessResultsTest, CopyTakesEveryMember) {
    LoudnessResults source;
    source.seqInfo.chan = 1;
    source.nofBarks = 2;
    source.nofTotals = 1;
    source.overload = true;
    source.loudness = {Int10(4.0), Int10(5.0), Int10(9.0)};
    LoudnessResults copy;
    copy = source;
    EXPECT_EQ(copy.seqInfo, source.seqInfo);
    EXPECT_EQ(copy.nofBarks, 2);
    EXPECT_EQ(copy.nofTotals, 1);
    EXPECT_TRUE(copy.overload);
    EXPECT_EQ(copy.loudness, source.loudness);
}

}  // namespace
