// Reading items out of replies, writing items into commands, and the model command sets.
#include "instrument/TrelSettings.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "core/types/InstrumentModels.hpp"
#include "core/types/UnitInfo.hpp"

namespace {

TEST(TrelSettingsItems, UnitTypeNumberAndVersion) {
    struct Case {
        const char* reply;
        bool typeOk;
        std::int32_t type, subType;
        bool versionOk;
        std::int32_t version, subVersion;
    };
    const Case cases[] = {
        {"#1,U321B,N12345,W1.05.2;", true, 321, 3, true, 105, 2},
        {"#1,U123A,W2.05.3;", true, 123, 2, true, 205, 3},
        {"#1,U123,W2.05;", true, 123, 0, true, 205, 0},
        {"#1,U123?,W120.5;", true, 123, 0, true, -1, 0},
        {"#1,U7@,W1.05.05;", true, 7, 1, true, 105, 0},
        {"#1,N5;", false, 0, 0, false, -1, -1},
        {"#1,WX,W3.01.1;", false, 0, 0, true, 301, 1},
        {"#1,W3.x;", false, 0, 0, false, -1, -1},
        {"#1,W;", false, 0, 0, false, -1, -1},
    };
    for (const Case& c : cases) {
        TrelSettings s;
        s.setReply(c.reply);
        std::int32_t type = 0, subType = 0, version = 0, subVersion = 0;
        EXPECT_EQ(s.getUnitType(type, subType), c.typeOk) << c.reply;
        if (c.typeOk) {
            EXPECT_EQ(type, c.type) << c.reply;
            EXPECT_EQ(subType, c.subType) << c.reply;
        }
        EXPECT_EQ(s.getSoftwareVersion(version, subVersion), c.versionOk) << c.reply;
        EXPECT_EQ(version, c.version) << c.reply;
        EXPECT_EQ(subVersion, c.subVersion) << c.reply;
    }
    TrelSettings s;
    s.setReply("#1,NX,U3,N7,S2;");
    std::int32_t number = 0;
    EXPECT_TRUE(s.getUnitNumber(number));
    EXPECT_EQ(number, 7) << "an unreadable first N item is skipped";
    bool flag = false;
    EXPECT_TRUE(s.getStateFlag(flag));
    EXPECT_TRUE(flag);
    std::int32_t uh = 0;
    s.setReply("#7,UH,25;");
    EXPECT_TRUE(s.getIntItem("UH,", uh));
    EXPECT_EQ(uh, 25);
}

TEST(TrelSettingsItems, WritersInTheirThreeModes) {
    struct Case {
        int mode;
        const char* expected;
    };
    for (const Case& c :
         {Case{TrelSettings::writeSet, ";#1,N12,d500,d1m,d1h,d1s,d24h,Q2:3:4,B3:1,R1.50:2,XS1;"},
          Case{TrelSettings::writeQuery, ";#1,N?,d?,d?,d?,d?,d?,d?,Q:3:4?,B:1?,R?,XS?,F?,G?,W?;"},
          Case{TrelSettings::writeNames, ";#1NddddddQ:3:4B:1RXSFGW;"}}) {
        TrelSettingsG3x s;
        std::ostringstream out;
        out.precision(2);
        s.putInt("N", 1);  // no target yet: nothing
        s.attachTarget(&out, c.mode);
        s.beginIdentification();
        s.putInt("N", 12);
        for (std::int64_t ms : {500, 90'000, 5'400'000, 1000, 24 * 3'600'000, 25 * 3'600'000})
            s.putDuration("d", DateTimeSpan(ms));
        s.putTriple("Q", 3, 4, 2);
        s.putIndexedInt("B", 1, 3, true);
        s.putIndexedReal("R", 2, 1.5, false);
        s.putFlagXS(true);
        if (c.mode != TrelSettings::writeSet) {
            s.putDateTimeNames();
            s.putVersionName();
        }
        s.writeEnd();
        s.detachTarget();
        s.writeEnd();
        EXPECT_EQ(out.str(), c.expected) << c.mode;
    }
    // Result names in query mode, and the model's extra dose letters.
    TrelSettingsM22 m22;
    std::ostringstream out;
    m22.attachTarget(&out, TrelSettings::writeQuery);
    m22.putSlmResultNames();
    m22.putDoseResultNames();
    m22.putVlmResultNames();
    m22.putExtraDoseResultNames();
    EXPECT_EQ(out.str(), ",P?,M?,N?,S?,R?,U?,B?,Y?,Z?,D?,d?,A?,u?,E?,e?,I?,J?,Q?,R?,H?,v?,C?,c?,W?,l?");
}

TEST(TrelSettingsItems, LetterMaps) {
    TrelSettingsG3x g3x;
    TrelSettingsM22 m22;
    EXPECT_EQ(g3x.slmBitOf('Z'), 256u);
    EXPECT_EQ(g3x.slmLetterOf(16), 'R');
    EXPECT_EQ(g3x.vlmBitOf('v'), 32u);
    EXPECT_EQ(g3x.doseBitOf('d'), 16384u);
    EXPECT_EQ(g3x.doseLetterOf(64), 'Z');
    EXPECT_EQ(g3x.doseBitOf('C'), 0u);
    EXPECT_EQ(m22.doseBitOf('C'), 262144u);
    EXPECT_EQ(m22.doseLetterOf(1048576), 'l');
    EXPECT_EQ(g3x.slmLetterOf(3), 0);
}

TEST(TrelSettingsItems, IndexPackingPerFamily) {
    TrelSettingsG3x g3x;
    TrelSettingsG38 g38;
    TrelSettingsM22 m22;
    std::int32_t channel = 0, profile = 0;
    g38.splitIndex(6, channel, profile);
    EXPECT_EQ(std::make_pair(channel, profile), std::make_pair(2, 2));
    m22.splitIndex(4, channel, profile);
    EXPECT_EQ(std::make_pair(channel, profile), std::make_pair(2, 1));
    g3x.splitIndex(3, channel, profile);
    EXPECT_EQ(std::make_pair(channel, profile), std::make_pair(1, 3));
    for (std::int32_t c = 1; c <= 3; ++c) {
        for (std::int32_t p = 1; p <= 3; ++p) {
            for (const TrelSettingsG3x* s :
                 {static_cast<const TrelSettingsG3x*>(&g38), static_cast<const TrelSettingsG3x*>(&m22)}) {
                s->splitIndex(s->joinIndex(c, p), channel, profile);
                EXPECT_EQ(std::make_pair(channel, profile), std::make_pair(c, p));
            }
        }
    }
    EXPECT_EQ(g3x.statusCommand(2), ";#3;");
    EXPECT_EQ(g38.statusCommand(2), ";#3,2;");
    EXPECT_EQ(g3x.groupFiveCommand(2, 9), ";#5,9;");
    EXPECT_EQ(m22.groupFiveCommand(2, 9), ";#5,2;");
    EXPECT_EQ(g3x.slCommand(1, 2), ";#7,SL,1,2;");
    std::ostringstream out;
    g38.attachTarget(&out, TrelSettings::writeSet);
    g38.beginIndexedCommand(2, 2);
    EXPECT_EQ(out.str(), ";#2,6");
}

TEST(TrelSettingsItems, ReplyStreamReaders) {
    TrelSettings s;
    std::string name;
    std::istringstream in("#1,U123,N12,M3;");
    s.readItemName(in, name);
    EXPECT_EQ(name, "U");
    EXPECT_TRUE(s.skipItem(in));
    s.readItemName(in, name);
    EXPECT_EQ(name, "N");
    s.skipItem(in);
    s.readItemName(in, name);
    EXPECT_EQ(name, "M");
    EXPECT_EQ(in.peek(), '3');
    for (const char* empty : {";", "#7;", ""}) {
        std::istringstream e(empty);
        s.readItemName(e, name);
        EXPECT_EQ(name, "") << empty;
    }
    struct Ext {
        const char* text;
        const char* name;
    };
    for (const Ext& e : {Ext{",Xa5", "Xa"}, Ext{",XXm1", "XXm"}, Ext{",XXXj2", "XXXj"}, Ext{",M3", "M"},
                         Ext{"#2,Ab", "A"}}) {
        std::istringstream in2(e.text);
        s.readExtendedName(in2, name);
        EXPECT_EQ(name, e.name) << e.text;
    }

    struct Span {
        const char* text;
        bool coarse;
        std::int64_t ms;
        int next;
    };
    for (const Span& c :
         {Span{"500,", false, 500, ','}, Span{"2h;", false, 7'200'000, ';'}, Span{"3m", false, 180'000, -1},
          Span{"4s,", false, 4000, ','}, Span{"7,", true, 0, ','}, Span{"7s;", true, 7000, ';'}}) {
        std::istringstream in3(c.text);
        DateTimeSpan span(-1);
        EXPECT_TRUE(c.coarse ? s.readCoarseDuration(in3, span) : s.readDuration(in3, span)) << c.text;
        EXPECT_EQ(span.GetTotalMilliseconds(), c.ms) << c.text;
        EXPECT_EQ(in3.peek(), c.next) << c.text;
    }
    std::istringstream bad("x");
    DateTimeSpan span;
    EXPECT_FALSE(s.readDuration(bad, span));

    for (const char* head : {";#3,R,1;", "#3,R,1;"}) {
        std::istringstream in4(head);
        EXPECT_TRUE(s.matchReplyHead(in4, "3,R,")) << head;
        EXPECT_EQ(in4.peek(), '1');
        std::istringstream in5(head);
        EXPECT_FALSE(s.matchReplyHead(in5, "3,S,"));
        EXPECT_EQ(in5.tellg(), 0);
    }
    std::istringstream text("Name one,rest");
    std::wstring value;
    s.readTextValue(text, value);
    EXPECT_EQ(value, L"Name one");
    EXPECT_EQ(text.peek(), ',');

    TrelSettingsG3x g3x;
    std::istringstream indexed("1.5:3,7:2");
    double real = 0;
    std::int32_t index = 0, integer = 0;
    EXPECT_TRUE(g3x.readRealAndIndex(indexed, index, real));
    EXPECT_EQ(index, 3);
    EXPECT_DOUBLE_EQ(real, 1.5);
    indexed.get();
    EXPECT_TRUE(g3x.readIntAndIndex(indexed, index, integer));
    EXPECT_EQ(integer, 7);
}

TEST(TrelSettingsModels, CommandSetsByModel) {
    auto make = [](const wchar_t* model) {
        UnitInfo unit;
        unit.unitType = *instrument_models::code(model);
        return createModelSettings(unit);
    };
    EXPECT_TRUE(dynamic_cast<TrelSettingsG45*>(make(L"G45").get()));
    EXPECT_TRUE(dynamic_cast<TrelSettingsG38*>(make(L"G38").get()));
    EXPECT_TRUE(dynamic_cast<TrelSettingsG38*>(make(L"M21").get()));
    EXPECT_TRUE(dynamic_cast<TrelSettingsM22*>(make(L"M22").get()));
    EXPECT_TRUE(dynamic_cast<TrelSettingsM40*>(make(L"M40").get()));
    EXPECT_TRUE(dynamic_cast<TrelSettingsH5x*>(make(L"H51").get()));
    auto g4x = make(L"G45");
    EXPECT_FALSE(dynamic_cast<TrelSettingsG4x*>(g4x.get())) << "G45 comes before its family";
    UnitInfo g4family;
    g4family.unitType = 241;
    EXPECT_TRUE(dynamic_cast<TrelSettingsG4x*>(createModelSettings(g4family).get()));
    auto other = make(L"M24");
    const TrelSettings& made = *other;
    EXPECT_EQ(typeid(made), typeid(TrelSettingsG3x));
}

}  // namespace
