#include <gtest/gtest.h>

#include <string_view>

#include "core/types/ResultKindTables.hpp"

namespace {

struct KindRow {
    std::int32_t kind;
    std::int32_t simpleType;
};

void expectTable(const TwoWayTable& table, std::initializer_list<KindRow> rows, const char* name) {
    EXPECT_EQ(table.size(), rows.size()) << name;
    for (const KindRow& r : rows) {
        const ComplexResultType t = resultTypeOfKind(table, r.kind);
        EXPECT_EQ(t, ComplexResultType(r.simpleType, 0, ComplexResultType::extraOrdinary))
            << name << ' ' << r.kind;
        std::int32_t kind = -1;
        EXPECT_TRUE(kindOfResultType(table, r.simpleType, kind)) << name << ' ' << r.simpleType;
        EXPECT_EQ(kind, r.kind) << name;
    }
}

TEST(ResultKindTablesTest, KindTablesReadBothWays) {
    expectTable(loggerDoseTotalKinds(),
                {{1, 24},
                 {2, 25},
                 {4, 16431},
                 {8, 19},
                 {16, 6},
                 {32, 71},
                 {64, 7},
                 {128, 22},
                 {256, 23},
                 {512, 281},
                 {1024, 26},
                 {2048, 27}},
                "dose totals");
    expectTable(loggerHistogramTotalKinds(), {{1, 6}}, "histogram totals");
    expectTable(loggerOctaveTotalKinds(), {{1, 6}}, "octave totals");
    expectTable(loggerPeakTotalKinds(), {{1, 1}, {2, 145}}, "peak totals");
    expectTable(loggerVibDoseKinds(),
                {{1, 30}, {2, 31}, {4, 32}, {8, 33}, {16, 38}, {32, 39}, {64, 40}, {128, 41}},
                "vibration dose");
}

TEST(ResultKindTablesTest, UnknownKindsAndTypesFindNothing) {
    EXPECT_EQ(resultTypeOfKind(loggerDoseTotalKinds(), 4096), ComplexResultType());
    EXPECT_EQ(resultTypeOfKind(loggerDoseTotalKinds(), 3), ComplexResultType());
    EXPECT_EQ(resultTypeOfKind(loggerHistogramTotalKinds(), 2), ComplexResultType());
    std::int32_t kind = 77;
    EXPECT_FALSE(kindOfResultType(loggerVibDoseKinds(), 34, kind));
    EXPECT_EQ(kind, 77);
}

TEST(ResultKindTablesTest, PairsAreUniqueOnBothSides) {
    TwoWayTable t{{1, 10}, {2, 10}, {1, 20}, {3, 30}};
    EXPECT_EQ(t.size(), 2u);
    std::int32_t v = 0;
    EXPECT_TRUE(t.valueOf(1, v));
    EXPECT_EQ(v, 10);
    EXPECT_FALSE(t.valueOf(2, v));
    EXPECT_FALSE(t.add(4, 30));
    EXPECT_TRUE(t.add(4, 40));
}

TEST(ResultKindTablesTest, ViewKindsOpenTheirCommands) {
    const struct {
        std::int32_t viewKind;
        std::int32_t command;
        std::wstring_view text;
    } rows[] = {
        {0, 10141, L"Header info"},
        {1, 10156, L"Main results"},
        {2, 10149, L"Ln Spectra"},
        {3, 10144, L"Statistics"},
        {4, 10160, L"1/1 Octave"},
        {5, 10162, L"1/3 Octave"},
        {29, 10284, L"1/6 Octave"},
        {30, 10304, L"1/12 Octave"},
        {6, 10166, L"1/1 Octave statistics"},
        {7, 10167, L"1/3 Octave statistics"},
        {31, 10285, L"1/6 Octave statistics"},
        {32, 10305, L"1/12 Octave statistics"},
        {8, 10168, L"FFT"},
        {9, 10175, L"Tonality"},
        {10, 10174, L"Loudness"},
        {11, 10177, L"Meteo"},
        {12, 10176, L"RT60"},
        {13, 10142, L"Logger results"},
        {14, 10146, L"Logger 1/1 Octave"},
        {15, 10143, L"Logger 1/3 Octave"},
        {33, 10286, L"Logger 1/6 Octave"},
        {34, 10306, L"Logger 1/12 Octave"},
        {16, 10169, L"Logger FFT"},
        {18, 10218, L"Total results"},
        {19, 10214, L"Logger 1/1 Octave TSect"},
        {20, 10215, L"Logger 1/3 Octave TSect"},
        {35, 10287, L"Logger 1/6 Octave TSect"},
        {36, 10307, L"Logger 1/12 Octave TSect"},
        {21, 10216, L"Logger FFT TSect"},
        {22, 10170, L"Wave"},
        {28, 10268, L"Measurement tracking"},
        {25, 10241, L"Logger statistics"},
        {26, 10245, L"Logger 1/1 Octave stats"},
        {27, 10246, L"Logger 1/3 Octave stats"},
        {37, 10288, L"Logger 1/6 Octave stats"},
        {38, 10308, L"Logger 1/12 Octave stats"},
        {23, 10173, L"TRP Header Info"},
        {39, 10330, L"Session header"},
        {40, 10332, L"Instrument configuration"},
        {41, 10334, L"Summary results"},
        {48, 10350, L"Mixed settings results"},
        {24, 10553, L"Speech transmission index"},
        {59, 10958, L"Speech transmission index"},
        {50, 10857, L""},
        {51, 10145, L"Map"},
    };
    EXPECT_EQ(viewKindCommands().size(), std::size(rows));
    for (const auto& r : rows) {
        std::int32_t command = -1, viewKind = -1;
        EXPECT_TRUE(viewKindCommands().valueOf(r.viewKind, command)) << r.viewKind;
        EXPECT_EQ(command, r.command) << r.viewKind;
        EXPECT_TRUE(viewKindCommands().keyOf(r.command, viewKind)) << r.command;
        EXPECT_EQ(viewKind, r.viewKind);
        EXPECT_EQ(viewCommandMenuText(r.command), r.text) << r.command;
    }
    std::int32_t command = 0;
    EXPECT_FALSE(viewKindCommands().valueOf(17, command));
    EXPECT_TRUE(viewCommandMenuText(10000).empty());
}

}  // namespace
