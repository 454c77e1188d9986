#include "core/engine/EnergyBlockFunc.hpp"

#include <gtest/gtest.h>

namespace {

EnergyResults energy(double a, double b, std::int32_t averaged) {
    EnergyResults r;
    r.values1 = {a, b};
    r.values2 = {b};
    r.averagedValue = averaged;
    return r;
}

TEST(EnergyBlockFuncTest, ListsBecomeTheMeansOfTheBlock) {
    EnergyBlockFunc f;
    f(energy(1.0, 4.0, 10), DateTimeSpan(1000), 0);
    f(energy(3.0, 8.0, 20), DateTimeSpan(2000), 0);
    EnergyResults r = f.result();
    EXPECT_EQ(r.values1, (std::vector<double>{2.0, 6.0}));
    EXPECT_EQ(r.values2, (std::vector<double>{6.0}));
    EXPECT_EQ(r.averagedValue, 15);

    f.reset();
    EXPECT_TRUE(f.isEmpty());
    r = f.result();
    EXPECT_TRUE(r.values1.empty());
    f(energy(5.0, 5.0, 1), DateTimeSpan(3000), 0);
    EXPECT_EQ(f.result().values1, (std::vector<double>{5.0, 5.0}));  // a fresh block
}

}  // namespace
