// The setup-parameter dictionary and the setup text records of text-setup instruments.
#include "instrument/SetupTextRecords.hpp"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/base/SetupFileDataException.hpp"
#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"
#include "instrument/SetupParamTable.hpp"

namespace {

const char* const kCodes =
    "AA ZY ZZ AK AC AD AJ AL AM AN AO AT AU CB00 CB10 CB20 CB30 CB40 CB50 CB01 CB11 CB21 CB31 CB41 CB51 CC00 "
    "CC10 CC20 CC30 CC40 CC50 CC01 CC11 CC21 CC31 CC41 CC51 CE0 CE1 CE2 CE3 CE4 CE5 CF CN CR CV CW CY DV DW "
    "DY "
    "CZ DA DB EA ED EE EF EG EH EI EK EN EO EP ER ES ET EU EV EW FA FB FC FD FE FF FG0 FG1 FG2 FG3 FG4 FG5 "
    "FH "
    "FI0 FI1 FI2 FI3 FI4 FI5 FJ0 FJ1 FJ2 FJ3 FJ4 FJ5 FK FL FM FN FO FP FR FS FT FU FV FW GA00 GA01 GA10 GA11 "
    "GA20 GA21 GA30 GA31 GA40 GA41 GA50 GA51 GB00 GB01 GB10 GB11 GB20 GB21 GB30 GB31 GB40 GB41 GB50 GB51 "
    "GC00 "
    "GC01 GD01 GE01 GF01 GG01 GH01 GI01 GJ01 GK01 GN01 GM01 GC10 GC11 GD11 GE11 GF11 GG11 GH11 GI11 GJ11 "
    "GK11 "
    "GN11 GM11 GC20 GC21 GD21 GE21 GF21 GG21 GH21 GI21 GJ21 GK21 GN21 GM21 GC30 GC31 GD31 GE31 GF31 GG31 "
    "GH31 "
    "GI31 GJ31 GK31 GN31 GM31 GC40 GC41 GD41 GE41 GF41 GG41 GH41 GI41 GJ41 GK41 GN41 GM41 GC50 GC51 GD51 "
    "GE51 "
    "GF51 GG51 GH51 GI51 GJ51 GK51 GN51 GM51 GL00 GL01 GL10 GL11 GL20 GL21 GL30 GL31 GL40 GL41 GL50 GL51 "
    "GO00 "
    "GO01 GO10 GO11 GO20 GO21 GO30 GO31 GO40 GO41 GO50 GO51 HA HB HC HD HE HF HG HH HI HJ HK HL HM HN HO HR "
    "HS "
    "HT HU HV HW HX HY HZ IA IB IC ID IE IF IG IH II IJ IK IL IM IN IO IP IQ IR IS IT IU IV IW IX IY IZ JA "
    "JB JH "
    "JI JJ JM JP0 JP1 JP2 JP3 JP4 JP5 JQ JR00 JR10 JR20 JR30 JR40 JR50 JR01 JR11 JR21 JR31 JR41 JR51 JS JT "
    "JU "
    "JV JW JX";

const SetupParamDef& entry(const char* code) {
    for (const auto& e : SetupParamTable()) {
        if (e.m_nCode == PackSetupCode(code))
            return e;
    }
    throw std::out_of_range(code);
}

TEST(SetupParamTable, EntriesInTableOrder) {
    std::istringstream codes(kCodes);
    std::vector<std::uint32_t> expected;
    for (std::string code; codes >> code;)
        expected.push_back(PackSetupCode(code));
    std::vector<std::uint32_t> got;
    for (const auto& e : SetupParamTable())
        got.push_back(e.m_nCode);
    EXPECT_EQ(got.size(), 310u);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(std::set<std::uint32_t>(got.begin(), got.end()).size(), 310u) << "codes are distinct";

    EXPECT_EQ(PackSetupCode("AK"), 0x414B0000u);
    EXPECT_EQ(PackSetupCode("CE0"), 0x43453000u);
    EXPECT_EQ(PackSetupCode("GC00"), 0x47433030u);
}

TEST(SetupParamTable, RowsAndTheFixedValueRule) {
    struct Row {
        const char* code;
        const char* letters;
        const char* range;
        const char* def;
        int attributes, index1, index2, fixed;
    };
    const Row rows[] = {
        {"AA", "W", "", "", 0, -1, -1, -1},
        {"AK", "IM", "0:1", "", 1, -1, -1, -1},
        {"AJ", "L", "", "0", 3, -1, -1, -1},
        {"CB31", "E", "", "4", 1, 10, -1, -1},
        {"CN", "AN", "0:9,a:z,A:Z,_", "@RES", 1, -1, -1, -1},
        {"DW", "XC", "0:200", "140", 1, 2, 5, -1},
        {"EN", "XXXv", "0", "0", 1, 1, -1, -1},
        {"FB", "XH", "4:6", "1", 1, 2, -1, -1},
        {"FJ3", "i", "", "0", 3, 4, -1, -1},
        {"FU", "G", "0:31", "0", 1, 12, -1, -1},
        {"GA21", "I", "0,5,121", "21", 1, 9, -1, 121},
        {"GC30", "I", "15,21,16,17,18,19,20,22,23,24", "21", 1, 4, -1, -1},
        {"GM51", "I", "0,5", "5", 1, 12, -1, 5},
        {"GN21", "I", "0,5,126", "126", 1, 9, -1, 126},
        {"GO00", "I", "21", "21", 1, 1, -1, 21},
        {"GO01", "I", "0,5,121", "121", 1, 7, -1, 121},
        {"II", "XXm", "0:2", "0", 1, -1, -1, -1},
        {"IZ", "XXXl", "600:2000", "800", 1, 5, -1, -1},
        {"IA", "XXXi", "1:6", "0", 1, 1, -1, -1},
        {"HW", "XXXk", "6:47", "6", 1, 0, 2, -1},
        {"JR11", "XXXA", "0:31", "8", 1, 8, -1, -1},
        {"JX", "XXXD", "0:15", "0", 1, 2, -1, -1},
    };
    for (const Row& r : rows) {
        const SetupParamDef& e = entry(r.code);
        EXPECT_EQ(e.m_sLetters, r.letters) << r.code;
        EXPECT_EQ(e.m_sRange, r.range) << r.code;
        EXPECT_EQ(e.m_sDefault, r.def) << r.code;
        EXPECT_EQ(e.m_nAttributes, r.attributes) << r.code;
        EXPECT_EQ(e.m_nIndex1, r.index1) << r.code;
        EXPECT_EQ(e.m_nIndex2, r.index2) << r.code;
        EXPECT_EQ(e.m_nFixedValue, r.fixed) << r.code;
    }
    EXPECT_EQ(entry("AL").m_sCondition, "(1):(AC>=31|AC==1|AC==2|AC==3|AC==4|AC==5|AC==6|AM==1)");
    EXPECT_EQ(entry("IR").m_sCondition, "(1:3):(HC==0|HC==1),(4:6):(HC==0|HC==2)");

    // The letters "I" with index 7: each entry with its own fixed value.
    UnitInfo unit;
    SetupData setup;
    AddSetupItemsForToken(unit, setup, "I", 118, 7, -1);
    std::map<std::string, std::wstring> values;
    for (const auto& item : setup.items()) {
        std::string code;
        for (int s = 24; s >= 0 && ((item.code >> s) & 0xFF); s -= 8)
            code.push_back(static_cast<char>((item.code >> s) & 0xFF));
        values[code] = item.value;
    }
    EXPECT_EQ(values.size(), 15u);
    EXPECT_EQ(values["GA01"], L"121");
    EXPECT_EQ(values["GB01"], L"117");
    EXPECT_EQ(values["GD01"], L"116");
    EXPECT_EQ(values["GM01"], L"5");
    EXPECT_EQ(values["GF01"], L"118");
    SetupData small;
    AddSetupItemsForToken(unit, small, "I", 50, 7, -1);
    EXPECT_EQ(small.findItem(PackSetupCode("GA01"))->value, L"50") << "a value up to 100 is kept";
}

TEST(SetupParamTable, TokensReachEntriesByLettersAndIndices) {
    UnitInfo unit;
    struct Case {
        const char* letters;
        int i1, i2;
        std::size_t items;
    };
    for (const Case& c : {Case{"G", -1, -1, 16}, Case{"G", 1, -1, 2}, Case{"XXXk", 0, 2, 2},
                          Case{"Q", -1, -1, 0}, Case{"W", -1, -1, 1}}) {
        SetupData setup;
        AddSetupItemsForToken(unit, setup, c.letters, 5, c.i1, c.i2);
        EXPECT_EQ(setup.items().size(), c.items) << c.letters << " " << c.i1;
    }
    SetupData w;
    AddSetupItemsForToken(unit, w, "W", 4053, -1, -1);
    EXPECT_EQ(w.items()[0].defaultValue, L"4053") << "identification items default to their value";
    EXPECT_EQ(w.items()[0].attributes, 0);
}

std::string codeOf(std::uint32_t code) {
    std::string text;
    for (int s = 24; s >= 0 && ((code >> s) & 0xFF); s -= 8)
        text.push_back(static_cast<char>((code >> s) & 0xFF));
    return text;
}

SetupData setupOf(const std::vector<std::pair<const char*, const wchar_t*>>& items) {
    SetupData setup;
    for (const auto& [code, value] : items)
        setup.addItem(PackSetupCode(code), value, L"", L"", L"", 1, 0);
    return setup;
}

std::vector<std::string> records(const SetupData& setup) {
    std::vector<std::string> out;
    WriteSetupTextRecords(setup, out);
    return out;
}

TEST(SetupTextRecords, ValueTextsBothWays) {
    struct Case {
        const char* code;
        const wchar_t* value;
        const char* field;
        const wchar_t* readBack;
    };
    const Case cases[] = {
        {"AC", L"1", ",D24h", L"148"},
        {"AC", L"2", ",D8h", L"132"},
        {"AC", L"3", ",D1h", L"125"},
        {"AC", L"4", ",D15m", L"80"},
        {"AC", L"5", ",D5m", L"70"},
        {"AC", L"6", ",D1m", L"66"},
        {"AC", L"0", ",D0", L"0"},
        {"AC", L"149", ",D0", L"0"},
        {"AC", L"16", ",D10s", L"16"},
        {"AC", L"75", ",D10m", L"75"},
        {"AC", L"134", ",D10h", L"134"},
        {"AD", L"1500", ",d1s", L"1000"},
        {"AD", L"120", ",d120", L"120"},
        {"AD", L"3600001", ",d3600001", L"3600001"},
        {"AD", L"120000", ",d2m", L"120000"},
        {"AA", L"4053", ",W4.05.3", L"4053"},
        {"CE2", L"1", ",g4:3", L"1"},
        {"CZ", L"1", ",XD8", L"1"},
        {"DA", L"255", ",XG4", L"255"},
        {"AM", L"abc", ",K0", L"0"},
    };
    for (const Case& c : cases) {
        const auto out = records(setupOf({{c.code, c.value}}));
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[0], std::string(";#1") + c.field + ",S?;") << c.code << " " << std::string(c.field);
        SetupData back;
        std::istringstream in(out[0]);
        EXPECT_TRUE(ReadSetupText(UnitInfo{}, in, back));
        const SetupItem* item = back.findItem(PackSetupCode(c.code));
        ASSERT_TRUE(item) << c.code;
        EXPECT_EQ(item->value, c.readBack) << c.code << " " << std::string(c.field);
    }
}

TEST(SetupTextRecords, EmissionRules) {
    auto main = [](const SetupData& setup) { return records(setup)[0]; };
    EXPECT_EQ(main(setupOf({{"FR", L"5"}, {"AK", L"0"}})), ";#1,G5:1,G5:2,G5:3,S?;");
    EXPECT_EQ(main(setupOf({{"FR", L"5"}, {"CC00", L"3"}, {"AK", L"1"}})), ";#1,G3:1,S?;");
    EXPECT_EQ(main(setupOf({{"FR", L"5"}, {"CC00", L"3"}})), ";#1,G3:1,G5:1,G5:2,G5:3,S?;");

    std::vector<std::pair<const char*, const wchar_t*>> items = {{"HA", L"0"}, {"GC20", L"24"}};
    for (const char* f :
         {"GC21", "GD21", "GE21", "GF21", "GG21", "GH21", "GI21", "GJ21", "GK21", "GN21", "GM21"})
        items.emplace_back(f, L"5");
    const auto out = records(setupOf(items));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], ";#1,XXv0,S?;");
    EXPECT_EQ(out[1], ";#1,I24:3,I5:9,S?;") << "only GK21 beside its selector";

    // The mode and name records close the list; the Xs field with HP "0".
    const auto all = records(setupOf({{"AK", L"1"},
                                      {"CN", L"@RESX"},
                                      {"JM", L"2"},
                                      {"HP", L"0"},
                                      {"HT", L"2"},
                                      {"HB", L"3"},
                                      {"HV", L"7"},
                                      {"HW", L"8"}}));
    EXPECT_EQ(all,
              (std::vector<std::string>{";#1,M3,XXXm2:0,XXXk8:0:2,Xs0,S?;", ";#7,AN,@RESX;", ";#7,IM,1;"}));
    EXPECT_EQ(records(setupOf({{"AC", L"1"}})).size(), 1u) << "no input, name or mode record";
}

TEST(SetupTextRecords, TimesOfXrAndXs) {
    struct Case {
        const char* text;
        std::vector<std::pair<const char*, const wchar_t*>> items;
    };
    const Case cases[] = {
        {",Xr3725;", {{"JJ", L"1"}, {"JK", L"2"}, {"JL", L"5"}}},
        {",Xs0;", {{"JM", L"0"}, {"JN", L"0"}, {"JO", L"1"}, {"HP", L"0"}}},
        {",Xs61;", {{"JM", L"0"}, {"JN", L"1"}, {"JO", L"1"}, {"HP", L"1"}}},
    };
    for (const Case& c : cases) {
        SetupData setup;
        std::istringstream in(c.text);
        EXPECT_TRUE(ReadSetupText(UnitInfo{}, in, setup));
        ASSERT_EQ(setup.items().size(), c.items.size()) << c.text;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(codeOf(setup.items()[i].code), c.items[i].first) << c.text;
            EXPECT_EQ(setup.items()[i].value, c.items[i].second) << c.text;
        }
    }
    EXPECT_EQ(records(setupOf({{"JJ", L"1"}, {"JK", L"2"}, {"JL", L"5"}}))[0], ";#1,Xr3725,S?;");
    EXPECT_EQ(records(setupOf({{"JJ", L"1"}, {"JL", L"5"}}))[0], ";#1,Xr3600,S?;") << "seconds need minutes";
}

TEST(SetupTextRecords, CuttingRecords) {
    auto record = [](std::size_t length) {
        std::string r = ";#1";
        while (r.size() + 5 < length)
            r += ",N123";
        r += std::string(length - 1 - r.size(), 'K');
        return r + ";";
    };
    std::vector<std::string> pieces;
    const std::string r197 = record(197);
    ASSERT_EQ(r197.size(), 197u);
    EXPECT_TRUE(SplitSetupRecord(r197, pieces, 200));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 200u);

    const std::string r198 = std::string(";#1") + [] {
        std::string body;
        while (body.size() < 190)
            body += ",AB12";
        return body;
    }() + ",X123;";
    ASSERT_GE(r198.size(), 198u);
    EXPECT_TRUE(SplitSetupRecord(r198, pieces, 200));
    ASSERT_EQ(pieces.size(), 2u);
    for (const auto& piece : pieces) {
        EXPECT_LE(piece.size(), 200u);
        EXPECT_EQ(piece.substr(0, 4), ";#1,");
        EXPECT_EQ(piece.substr(piece.size() - 4), ",S?;");
    }
    std::string joined;
    for (const auto& piece : pieces)
        joined += piece.substr(3, piece.size() - 7);
    EXPECT_EQ(";#1" + joined + ";", r198) << "whole fields, none lost";

    // A field longer than a piece can hold: an error, not a setup sent in part.
    const std::string huge = ";#1,N1," + std::string(250, 'A') + ",N2;";
    EXPECT_FALSE(SplitSetupRecord(huge, pieces, 200));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(SplitSetupRecord(std::string(250, 'A'), pieces, 200));
    SetupData setup;
    setup.addItem(PackSetupCode("CN"), L"x", L"", L"", L"", 1, 0);
    for (int i = 0; i < 3; ++i)
        setup.addItem(PackSetupCode("AA"), L"1", L"", L"", L"", 1, 0);
    EXPECT_NO_THROW(records(setup));
}

TEST(SetupTextRecords, SortingAReply) {
    std::vector<std::string> inputs = {"untouched"};
    EXPECT_EQ(SplitReplyParameters("", inputs), "");
    EXPECT_EQ(inputs, (std::vector<std::string>{"untouched"}));
    EXPECT_EQ(SplitReplyParameters("#1,W4.05.3,U12,N123,I21:1,XYZ1;", inputs), "#1,W4.05.3,U12,N123;");
    EXPECT_EQ(inputs, (std::vector<std::string>{"#1,I21:1,S?;"}));
    std::vector<std::string> queries;
    GetSetupQueries(queries);
    EXPECT_EQ(queries, (std::vector<std::string>{";#1;", ";#7,AN;", ";#7,IM,?;"}));
}

TEST(SetupTextRecords, WriteThenReadGivesTheSameSetup) {
    UnitInfo unit;
    unit.unitType = *instrument_models::code(L"M26");
    unit.unitSubType = 2;
    unit.softwareVersion = Int100::fromRaw(405);
    const SetupData setup = setupOf({{"AA", L"4053"},
                                     {"AK", L"1"},
                                     {"AC", L"80"},
                                     {"AD", L"5000"},
                                     {"CC20", L"7"},
                                     {"CE1", L"1"},
                                     {"CN", L"@RES1"},
                                     {"CV", L"150"},
                                     {"DA", L"255"},
                                     {"HA", L"0"},
                                     {"GC00", L"21"},
                                     {"GC01", L"121"},
                                     {"EH", L"2000"},
                                     {"JJ", L"3"},
                                     {"JK", L"4"},
                                     {"JL", L"5"},
                                     {"HB", L"2"},
                                     {"IM", L"2"},
                                     {"IO", L"12"}});
    std::vector<std::string> out;
    WriteSetupTextRecords(setup, out);
    std::string text;
    for (const auto& r : out)
        text += r + "\r\n";
    SetupData back;
    std::istringstream in(text);
    ASSERT_TRUE(ReadSetupText(unit, in, back));
    for (const auto& item : setup.items()) {
        const SetupItem* read = back.findItem(item.code);
        ASSERT_TRUE(read) << codeOf(item.code);
        EXPECT_EQ(read->value, item.value) << codeOf(item.code);
    }
    EXPECT_EQ(back.findItem(PackSetupCode("GC00"))->range,
              L"15,21,16,17,18,19,20,22,23,24,26,27,118,152,153");
    EXPECT_EQ(back.findItem(PackSetupCode("DA"))->range, L"0,1,2,3,5,6,7,8,255");
}

}  // namespace
