#include "core/base/VectorInfo.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

VectorInfo vector(const std::vector<int>& weights, std::vector<bool> on) {
    VectorInfo v;
    for (int w : weights) {
        v.vectorCoefs.push_back(Int100::fromRaw(w));
    }
    v.vectorOn = std::move(on);
    return v;
}

TEST(VectorInfo, AxisUseNeedsBothListsTheBitAndAWeight) {
    const VectorInfo v = vector({100, 0, 140, 100}, {true, true, false});
    EXPECT_TRUE(v.isAxisUsed(0));
    EXPECT_FALSE(v.isAxisUsed(1));  // selected, but weight 0
    EXPECT_FALSE(v.isAxisUsed(2));  // weighted, but not selected
    EXPECT_FALSE(v.isAxisUsed(3));  // beyond the selection list
    EXPECT_FALSE(vector({-100}, {true}).isAxisUsed(0));

    EXPECT_FALSE(v.isNoAxisSelected());
    EXPECT_TRUE(vector({100, 100}, {false, false}).isNoAxisSelected());
    EXPECT_TRUE(VectorInfo().isNoAxisSelected());
}

TEST(VectorInfo, SpecialVectorFromTheFeatureBits) {
    struct Case {
        std::uint32_t features;
        int type;
        bool special;
    };
    const Case cases[] = {{0, 2, false}, {1, 2, true}, {1, 1, false}, {2, 0, true}, {3, 0, true}};
    for (const auto& c : cases) {
        VectorInfo v;
        v.features = c.features;
        v.vectorType = c.type;
        EXPECT_EQ(v.isSpecialVector(), c.special) << c.features << "/" << c.type;
    }
}

TEST(VectorInfo, UnitTripleWantsThreeSelectedAxesOfWeightOne) {
    const std::vector<bool> all6(6, true);
    EXPECT_TRUE(vector({100, 100, 100}, {true, true, true}).isUnitTriple(false));
    EXPECT_FALSE(vector({100, 100, 100}, {true, true, true}).isUnitTriple(true));
    EXPECT_TRUE(vector({140, 140, 100, 100, 100, 100}, all6).isUnitTriple(true));
    EXPECT_FALSE(vector({140, 140, 100, 100, 100, 100}, all6).isUnitTriple(false));
    EXPECT_FALSE(vector({100, 100, 100}, {true, false, true}).isUnitTriple(false));
    EXPECT_FALSE(vector({100, 100, 100}, {true, true}).isUnitTriple(false));
    EXPECT_FALSE(vector({100, 100}, {true, true, true}).isUnitTriple(false));
}

TEST(VectorInfo, CommonQuantityClassOfTheUsedAxes) {
    const VectorAxisChannel velocity{L"", {1, 0}};
    const VectorAxisChannel acceleration{L"", {0}};
    const VectorAxisChannel named{L"Strain", {0}};
    const VectorAxisChannel silent{L"", {}};
    const std::vector<bool> on3(3, true);

    struct Case {
        const char* name;
        VectorInfo v;
        std::vector<VectorAxisChannel> channels;
        std::optional<int> expected;
    };
    VectorInfo special = vector({100, 100, 100}, on3);
    special.features = 2;
    const Case cases[] = {
        {"agree", vector({100, 100, 100}, on3), {velocity, velocity, velocity}, 1},
        {"disagree", vector({100, 100, 100}, on3), {velocity, acceleration, velocity}, std::nullopt},
        {"unused axis ignored", vector({100, 0, 100}, on3), {velocity, acceleration, velocity}, 1},
        {"named and silent ignored", vector({100, 100, 100}, on3), {named, silent, acceleration}, 0},
        {"no channel tells", vector({100, 100, 100}, on3), {named, silent}, std::nullopt},
        {"fewer channels than axes", vector({100, 100, 100}, on3), {velocity}, 1},
        {"no axis selected", vector({100, 100, 100}, {false, false, false}), {velocity}, 0},
        {"special vector", special, {acceleration, acceleration, acceleration}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.getCommonQuantityClass(c.channels), c.expected) << c.name;
    }
}

}  // namespace
