// Reading a text setup from a simulated M26 with the three queries, and sorting its replies.
#include <gtest/gtest.h>

#include <sstream>

#include "core/types/UnitInfo.hpp"
#include "instrument/SetupParamTable.hpp"
#include "instrument/SetupTextRecords.hpp"
#include "instrument/TrelComm.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

TEST_F(LinkFixture, AnM26AnswersTheSetupQueriesFromItsSetupText) {
    // The unit's setup, as the instrument would answer it.
    auto unit = std::make_shared<SimInstrument>(L"M26", 'A', 777);
    const std::string setupReply = "#1,W4.05.3,U109A,N777,D15m,d5s,XXv0,I21:1,I121:7,Xr3725,ZQ9;";
    unit->on("1", [&](const SimCommand& c) -> std::optional<SimReply> {
        if (!c.fields.empty())
            return std::nullopt;
        return SimReply{setupReply, {}};
    });
    unit->on("7,AN", [](const SimCommand&) { return std::optional<SimReply>(SimReply{"#7,AN,@RES7;", {}}); });
    unit->on("7,IM", [](const SimCommand&) { return std::optional<SimReply>(SimReply{"#7,IM,1;", {}}); });
    bus.plug(unit);

    CommParams params;
    TrelComm comm(&params, bus, clock);
    UsbLinkOptions options;
    options.runListener = false;
    comm.link().setOptions(options);
    comm.Open(nullptr, TrelComm::kOpenUsb);
    comm.Connect();
    std::vector<std::string> queries;
    GetSetupQueries(queries);
    std::vector<std::string> replies;
    for (const auto& query : queries) {
        std::string reply;
        comm.Exchange(query, reply, true);
        replies.push_back(reply);
    }
    EXPECT_EQ(replies[1], "#7,AN,@RES7;");
    EXPECT_EQ(replies[2], "#7,IM,1;");

    std::vector<std::string> inputs;
    const std::string main = SplitReplyParameters(replies[0], inputs);
    EXPECT_EQ(main, "#1,W4.05.3,U109A,N777,D15m,d5s,XXv0,Xr3725;") << "ZQ9 has no entry";
    EXPECT_EQ(inputs, (std::vector<std::string>{"#1,I21:1,I121:7,S?;"}));

    UnitInfo info;
    info.unitType = unit->unitType();
    std::string text = main + "\n";
    for (const auto& piece : inputs)
        text += piece + "\n";
    text += replies[1] + "\n" + replies[2] + "\n";
    SetupData setup;
    std::istringstream in(text);
    ASSERT_TRUE(ReadSetupText(info, in, setup));
    auto value = [&](const char* code) {
        const SetupItem* item = setup.findItem(PackSetupCode(code));
        return item ? item->value : L"(none)";
    };
    EXPECT_EQ(value("AA"), L"4053");
    EXPECT_EQ(value("ZZ"), L"777");
    EXPECT_EQ(value("AC"), L"80");
    EXPECT_EQ(value("AD"), L"5000");
    EXPECT_EQ(value("GC00"), L"21");
    EXPECT_EQ(value("GC01"), L"121");
    EXPECT_EQ(value("JK"), L"2");
    EXPECT_EQ(value("CN"), L"@RES7");
    EXPECT_EQ(value("AK"), L"1");
}

}  // namespace
