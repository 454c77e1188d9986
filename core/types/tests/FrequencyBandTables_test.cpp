#include <gtest/gtest.h>

#include <cmath>

#include "core/types/FrequencyBandTables.hpp"

namespace {

TEST(FrequencyBandTablesTest, TablesHaveTheirSizesAndTellingEntries) {
    struct Row {
        int type, base;
        std::size_t size;
        int index;
        double entry;
    };
    const Row rows[] = {
        {0, 2, 20, 0, 0.125},   {0, 10, 20, 8, 31.5},     {0, 2, 20, 19, 63000}, {1, 2, 60, 0, 0.1},
        {1, 10, 60, 5, 0.315},  {1, 2, 60, 23, 20},       {1, 2, 60, 59, 80000}, {2, 2, 90, 0, 0.73},
        {2, 2, 90, 1, 0.82},    {2, 2, 90, 2, 0.92},      {2, 2, 90, 3, 1.03},   {2, 2, 90, 29, 20.9},
        {2, 2, 90, 89, 21400},  {2, 10, 90, 0, 0.75},     {2, 10, 90, 1, 0.84},  {2, 10, 90, 29, 21.1},
        {2, 10, 90, 89, 21100}, {3, 2, 180, 0, 0.71},     {3, 2, 180, 1, 0.75},  {3, 2, 180, 2, 0.8},
        {3, 2, 180, 58, 20.3},  {3, 2, 180, 179, 22000},  {3, 10, 180, 0, 0.73}, {3, 10, 180, 1, 0.77},
        {3, 10, 180, 58, 20.5}, {3, 10, 180, 179, 21800},
    };
    for (const Row& r : rows) {
        const auto table = getNominalFreqTable(r.type, r.base);
        ASSERT_EQ(table.size(), r.size) << r.type << "/" << r.base;
        EXPECT_DOUBLE_EQ(table[r.index], r.entry) << r.type << "/" << r.base << " #" << r.index;
        for (std::size_t i = 1; i < table.size(); ++i)
            EXPECT_LT(table[i - 1], table[i]);
    }
    EXPECT_TRUE(getNominalFreqTable(128, 2).empty());
    EXPECT_TRUE(getNominalFreqTable(-1, 2).empty());
}

TEST(FrequencyBandTablesTest, GridMatchesNominalTable) {
    // 1/1 and 1/3 grids fall on 1 kHz; 1/6 and 1/12 grids are offset by half a band.
    EXPECT_NEAR(getGridFreq(13, 0, 2), 1000, 1e-9);
    EXPECT_NEAR(getGridFreq(40, 1, 2), 1000, 1e-9);
    EXPECT_NEAR(getGridFreq(29, 2, 2), 1000 * std::pow(2.0, -34.0 / 6 + 1.0 / 12), 1e-9);
    EXPECT_NEAR(getGridFreq(40, 1, 10), 1000, 1e-9);
    for (int type = 0; type < 4; ++type) {
        for (int base : {2, 10}) {
            const auto table = getNominalFreqTable(type, base);
            for (std::size_t k = 0; k < table.size(); ++k)
                EXPECT_NEAR(getGridFreq(static_cast<int>(k), type, base) / table[k], 1.0, 0.07)
                    << type << " " << k;
        }
    }
    double f0 = 1, r = 1;
    getBandGrid(7, 2, f0, r);
    EXPECT_EQ(f0, 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(getGridFreq(3, 7, 2), 0);
}

TEST(FrequencyBandTablesTest, NominalRoundingByDecade) {
    const std::pair<double, double> cases[] = {{0.7336, 0.73}, {4.996, 5.0}, {20.85, 20.9},  {49.96, 50},
                                               {123.4, 123},   {1234, 1230}, {12345, 12300}, {56789, 57000},
                                               {0.0049, 0},    {499.5, 500}};
    for (auto [f, nominal] : cases)
        EXPECT_DOUBLE_EQ(roundToNominal(f), nominal) << f;
}

TEST(FrequencyBandTablesTest, Lookups) {
    EXPECT_EQ(findNominalFreq(1000, 1, 2), 40);
    EXPECT_EQ(findNominalFreq(1000.005, 1, 2), 40);
    EXPECT_EQ(findNominalFreq(1010, 1, 2), -1);
    EXPECT_EQ(findNominalFreq(0.05, 1, 2), -1);
    EXPECT_EQ(findNominalFreq(1000, 128, 2), -1);
    EXPECT_EQ(findNominalFreqCeil(1010, 1, 2), 41);
    EXPECT_EQ(findNominalFreqCeil(1000, 1, 2), 40);
    EXPECT_EQ(findNominalFreqCeil(90000, 1, 2), -1);
    EXPECT_EQ(findNominalFreqFloor(1010, 1, 2), 40);
    EXPECT_EQ(findNominalFreqFloor(0.05, 1, 2), -1);

    EXPECT_EQ(getNominalIndex(3, 20, 1, 2), 26);
    EXPECT_EQ(getNominalIndex(3, 21, 1, 2), -1);
    EXPECT_DOUBLE_EQ(getNominalBandFreq(6, 20, 1, 2), 80);
    EXPECT_EQ(getNominalBandFreq(10, 63000, 0, 2), 0);
    EXPECT_EQ(getExactBandFreq(1, 21, 1, 2), 0);
    EXPECT_EQ(getTableFreq(20, 0, 2), 0);
    EXPECT_EQ(getTableFreq(-1, 0, 2), 0);
}

TEST(FrequencyBandTablesTest, NearestEntryTiesGoUp) {
    struct Case {
        double f;
        int index;
        double entry;
    };
    const Case cases[] = {
        {1500, 14, 2000},  // midway between 1000 and 2000
        {1400, 13, 1000}, {63000, 19, 63000}, {62000, 19, 63000}, {99999, 19, 63000}, {0.01, 0, 0.125},
    };
    for (const Case& c : cases) {
        double f = c.f;
        EXPECT_EQ(findNearestNominalFreq(f, 0, 2), c.index) << c.f;
        EXPECT_DOUBLE_EQ(f, c.entry) << c.f;
    }
    double f = 5;
    EXPECT_EQ(findNearestNominalFreq(f, 9, 2), -1);
    EXPECT_EQ(f, 5);
}

TEST(FrequencyBandTablesTest, BandRanges) {
    struct Case {
        BandRange (*get)(int, int);
        int type, base, first, count;
        double freq;
    };
    const Case cases[] = {
        {getFullBandRange, 0, 2, 0, 20, 0.125},     {getExtendedBandRange, 0, 2, 3, 15, 1},
        {getAudioBandRange, 0, 2, 8, 10, 31.5},     {getFullBandRange, 1, 2, 0, 60, 0.1},
        {getExtendedBandRange, 1, 2, 9, 45, 0.8},   {getAudioBandRange, 1, 10, 23, 31, 20},
        {getExtendedBandRange, 2, 10, 0, 90, 0.75}, {getAudioBandRange, 2, 2, 29, 61, 20.9},
        {getAudioBandRange, 3, 10, 58, 122, 20.5},  {getFullBandRange, 3, 2, 0, 180, 0.71},
    };
    for (const Case& c : cases) {
        const BandRange r = c.get(c.type, c.base);
        EXPECT_EQ(r.first, c.first);
        EXPECT_EQ(r.count, c.count);
        EXPECT_DOUBLE_EQ(r.firstFreq, c.freq);
        // Each range's first frequency is its table entry, and the range stays inside the table.
        EXPECT_DOUBLE_EQ(getTableFreq(r.first, c.type, c.base), r.firstFreq);
        EXPECT_LE(static_cast<std::size_t>(r.first + r.count), getNominalFreqTable(c.type, c.base).size());
    }
    EXPECT_DOUBLE_EQ(getTableFreq(8 + 10 - 1, 0, 2), 16000);
    EXPECT_DOUBLE_EQ(getTableFreq(23 + 31 - 1, 1, 2), 20000);
}

}  // namespace
