#include "core/results/Results.hpp"

#include <gtest/gtest.h>

TEST(Results, DefaultIsEmpty) {
    Results r;
    EXPECT_TRUE(r.resultsMask.none());
}
