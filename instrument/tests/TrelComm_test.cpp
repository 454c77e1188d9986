// The command protocol against the simulator in virtual time: which reply answers a command, the
// reply wait, retries and reconnection, open and close, the exchange log, the worker.
#include "instrument/TrelComm.hpp"

#include <gtest/gtest.h>

#include <condition_variable>

#include "core/base/CommException.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

struct Prefixes {
    const char* command;
    const char* expected;
    const char* error;
};

TEST(TrelCommPrefixes, TextRule) {
    const Prefixes cases[] = {
        {";#7,UN,NAME;", "#7", ""},
        {";#D,r,2,5,0,4096;", "#D,r,2,5,0,", ""},
        {";#D,r,2;", "#D", ""},  // fewer than five commas
        {";#4,0,\\;", "#4,0", "#4,?"},
        {";#4,1<0,4096;", "#4,1<0,", ""},
        {";#4,1,NAME,7;", "#4,1", "#4,?"},
        {";#4,1,A,B,C;", "#4,1,A,B,", ""},
        {";#4,X;", "#4,X", "#4,?"},
        {";#2,X;", "#2,X", "#2,?"},
        {";#B,1;", "", ""},
        {";#3,R,1,1;", "#3,R,1,1;", "#3,?;"},
        {";#3,R,1;", "#3,R,1;", "#3,?;"},
        {";#3,R,0;", "#3,R,0;", "#3,?;"},
        {";#3,S;", "#3", ""},
        {";#5;", "#5", ""},
        {"#1,U?,N?;", "#1", ""},
        {"", "", ""},
    };
    for (const Prefixes& c : cases) {
        std::string expected = "x";
        std::string error = "x";
        TrelComm::GetReplyPrefixes(c.command, expected, error);
        EXPECT_EQ(expected, c.expected) << c.command;
        EXPECT_EQ(error, c.error) << c.command;
    }
}

TEST(TrelCommPrefixes, BinaryRule) {
    const Prefixes cases[] = {
        {";#D,r,2,5,0,4096;", "#D,r,2,5,0,", "#D,r,?;"},
        {";#4,1,NAME;", "#4,1", "#4,?;"},
        {";#1,S?;", "#1,S?", "#1,?;"},
        {";#5;", "#5;", "#5;,?;"},
        {";#4,1<0,4096;", "#4,1", "#4,?;"},
        {";#D,z,1;", "#D,z", "#D,z,?;"},
        {";#7,", "#7,", "#7,,?;"},
        {"", ";", ",?;"},
        {"no hash", ";", ",?;"},
    };
    for (const Prefixes& c : cases) {
        std::string expected;
        std::string error;
        TrelComm::GetBinaryReplyPrefixes(c.command, expected, error);
        EXPECT_EQ(expected, c.expected) << c.command;
        EXPECT_EQ(error, c.error) << c.command;
    }
}

TEST(TrelCommPrefixes, DataRepliesAndFileBlocks) {
    struct Case {
        const char* reply;
        std::uint32_t mask;
        bool data;
    };
    for (const Case& c :
         {Case{"#D,R,0,5,1;", 1, true}, Case{"#D,R,0,5,2;", 1, false}, Case{"#D,r,0,5,1;", 0, false},
          Case{"#D,Z,0,5,3;", 2, true}, Case{"#D,R,0,5,x;", 1, false}, Case{"#D,R,0;", 0, true}})
        EXPECT_EQ(TrelComm::IsDataReply(c.reply, c.mask), c.data) << c.reply << " " << c.mask;

    const FileBinInfo info(4096);
    EXPECT_EQ(info.kind, 3);
    EXPECT_TRUE(info.sizeFromHeader);
    for (const auto& [reply, ok] : std::vector<std::pair<const char*, bool>>{
             {"#D,R,1024;", true}, {"#D,R;", true}, {"#D;", false}, {"#D,R,A,1024;", false}})
        EXPECT_EQ(info.validate(reply), ok) << reply;
    EXPECT_TRUE(DirBinInfo(10).validate("#D;"));
    EXPECT_EQ(DirBinInfo(10).kind, 2);
    EXPECT_EQ(MultiDiskFileBinInfo(10).kind, 4);
}

struct TrelCommFixture : CommFixture {
    std::shared_ptr<SimInstrument> unit = std::make_shared<SimInstrument>(L"H51", 'B', 12345);
    MemoryLog commLog;

    void SetUp() override {
        bus.plug(unit);
        openComm(false);
        comm->setDefaultLogger(&commLog);
        unit->received.clear();
    }

    // The unit keeps sending answers to nobody's command, two a second, for a minute.
    void chatter() {
        for (std::uint64_t t = 250; t <= 60'000; t += 500)
            unit->queueOutput(std::string("#9,Z;"), clock.nowMs() + t);
    }
};

TEST_F(TrelCommFixture, TheAnswerIsTheReplyThatMatchesTheCommand) {
    unit->queueOutput(std::string("#7,UN,OLD;"), clock.nowMs());
    std::string reply;
    comm->Exchange(";#1,N?;", reply, false);
    EXPECT_EQ(reply, "#1,N12345;") << "the late answer to another command is skipped";

    comm->Exchange(";#7,XX;", reply, false);
    EXPECT_EQ(reply, "#7,?;") << "the refusal is returned, not thrown";
    comm->Exchange(";#2,X;", reply, false);
    EXPECT_EQ(reply, "#2,?;");

    unit->addFault({0, SimFault::Kind::wrongPrefix});
    chatter();
    EXPECT_EQ(failure([&] { comm->Exchange(";#1,N?;", reply, false); }), 1);
}

TEST_F(TrelCommFixture, WithoutRetriesOneReadTimeoutAndOneAttempt) {
    unit->addFault({0, SimFault::Kind::drop});
    chatter();
    std::string reply;
    const auto start = clock.nowMs();
    EXPECT_EQ(failure([&] { comm->Exchange(";#1,N?;", reply, false); }), 1);
    EXPECT_GT(clock.nowMs() - start, 3000u);
    EXPECT_LT(clock.nowMs() - start, 4000u);
    EXPECT_EQ(unit->received.size(), 1u);
    EXPECT_FALSE(comm->link().ownChannel().connected) << "a single failure drops the connection";
}

TEST_F(TrelCommFixture, RetriesResendAndReconnectAsTheSettingsSay) {
    // A first time-out after 2 x ReadTimeout, a resend 100 ms later on the same connection, a second
    // wait of 1 x ReadTimeout, then a disconnect and the failure.
    unit->addFault({0, SimFault::Kind::drop});
    chatter();
    std::string reply;
    const auto start = clock.nowMs();
    std::vector<std::uint64_t> sentAt;
    EXPECT_EQ(failure([&] { comm->Exchange(";#1,N?;", reply, true); }), 1);
    for (const auto& command : unit->received)
        sentAt.push_back(command.receivedAt - start);
    ASSERT_EQ(sentAt.size(), 2u);
    EXPECT_EQ(sentAt[0], 0u);
    EXPECT_GT(sentAt[1], 6000u + 100);
    EXPECT_LT(sentAt[1], 6600u + 100) << "no reconnection between the attempts";
    EXPECT_GT(clock.nowMs() - start - sentAt[1], 3000u);
    EXPECT_LT(clock.nowMs() - start - sentAt[1], 4000u);
    EXPECT_FALSE(comm->link().ownChannel().connected) << "the last failure drops the connection";

    // Code 15 (no connection): disconnect, 100 ms, 500 ms, reconnect, send again.
    unit->clearFaults();
    unit->clearOutput();
    unit->received.clear();
    const auto again = clock.nowMs();
    comm->Exchange(";#1,N?;", reply, true);
    EXPECT_EQ(reply, "#1,N12345;");
    ASSERT_EQ(unit->received.size(), 1u);
    EXPECT_EQ(unit->received[0].receivedAt - again, 600u);
}

TEST_F(TrelCommFixture, AnUnlimitedRetryCountRetriesUntilTheRetryWindowEnds) {
    params.retryCounter = -1;
    params.retryTimeout = 20'000;
    unit->addFault({0, SimFault::Kind::drop});
    std::string reply;
    const auto start = clock.nowMs();
    EXPECT_EQ(failure([&] { comm->Exchange(";#1,N?;", reply, true); }), 1);
    const auto took = clock.nowMs() - start;
    EXPECT_GT(took, 20'000u);
    EXPECT_LT(took, 24'000u);
    EXPECT_GE(unit->received.size(), 5u);
    EXPECT_FALSE(comm->link().ownChannel().connected);
}

TEST_F(TrelCommFixture, ABreakIsNeitherRetriedNorLogged) {
    comm->SetBreak();
    std::string reply;
    EXPECT_EQ(failure([&] { comm->Exchange(";#1,N?;", reply, true); }), -2);
    EXPECT_TRUE(unit->received.empty());
    EXPECT_TRUE(commLog.lines.empty());
    EXPECT_TRUE(comm->link().ownChannel().connected);
}

TEST_F(TrelCommFixture, OpenAndCloseWithTheirFlags) {
    OwnerStub listener;
    comm->Open(&listener, TrelComm::kOpenUsb);
    EXPECT_EQ(listener.stages, (std::vector<int>{0}));
    const auto start = clock.nowMs();
    EXPECT_EQ(failure([&] { comm->Open(&listener, 0); }), 6);
    EXPECT_GE(clock.nowMs() - start, 10'000u);
    comm->Close(true);
    EXPECT_TRUE(comm->isOpen()) << "cancel-only";
    EXPECT_EQ(listener.stages.back(), 1);
    comm->Close(false);
    EXPECT_FALSE(comm->isOpen());
    EXPECT_EQ(comm->listener(), nullptr);
    EXPECT_EQ(comm->GetLogger(nullptr), nullptr) << "the log is forgotten";
    EXPECT_EQ(failure([&] { comm->Send(";#1,N?;", false); }), 12);

    comm->setDefaultLogger(&commLog);
    comm->Open(&listener, TrelComm::kOpenUsb | TrelComm::kOpenKeepListener | TrelComm::kOpenKeepLog);
    EXPECT_EQ(comm->listener(), nullptr) << "kept: none was stored";
    comm->Close(false);
    EXPECT_EQ(comm->GetLogger(nullptr), &commLog);
    const std::vector<std::string> expected = {
        "Opening connection...OK", "Opening connection...Access denied.",
        "Connection closed",       "Opening connection...USB",
        "Connection closed",
    };
    EXPECT_EQ(commLog.texts(), expected);
}

TEST_F(TrelCommFixture, TheExchangeLog) {
    std::string reply;
    comm->Exchange(";#1,N?;", reply, false);
    unit->addFault({0, SimFault::Kind::drop});
    EXPECT_EQ(failure([&] { comm->Exchange(";#1,N?;", reply, false); }), 1);
    comm->Connect();
    comm->SendBinary({1, 2, 3}, 3, false);
    comm->LogStatus(nullptr, TrelComm::kTextConnecting, TrelComm::kTextFailed);
    const std::vector<std::string> expected = {
        "---> ;#1,N?;...OK",
        "<--- #1,N12345;...OK",
        "---> ;#1,N?;...OK",
        "<--- ...Failed (Communication failure.",
        "The instrument didn't respond within specified timeout.)",
        "Connecting...OK",
        "---> Sent binary data (3 bytes)...OK",
        "Connecting...Failed",
    };
    EXPECT_EQ(commLog.texts(), expected);
}

struct DoneListener : OwnerStub {
    std::mutex lock;
    std::condition_variable signal;
    std::vector<std::pair<std::uint32_t, bool>> done;  // kind, failed
    void OnCommandDone(const std::exception* error, const std::uint32_t* kind) override {
        std::lock_guard guard(lock);
        done.emplace_back(*kind, error != nullptr);
        signal.notify_all();
    }
    void waitFor(std::size_t n) {
        std::unique_lock guard(lock);
        signal.wait(guard, [&] { return done.size() >= n; });
    }
};

TEST_F(TrelCommFixture, TheWorkerRunsQueuedCommandsInOrder) {
    DoneListener listener;
    comm->Open(&listener, TrelComm::kOpenUsb);
    auto reply = std::make_shared<std::string>();
    comm->Submit({1, false, true, nullptr, [](TrelComm& c) { c.Send(";#7,AB;", false); }});
    comm->Submit({3, false, true, nullptr, [reply](TrelComm& c) { c.Exchange(";#1,N?;", *reply, false); }});
    comm->Submit(
        {99, false, true, nullptr, [](TrelComm&) { ADD_FAILURE() << "a kind outside the table runs"; }});
    comm->Submit({11, false, true, nullptr, [](TrelComm& c) { c.Connect(); }});
    listener.waitFor(3);
    EXPECT_EQ(listener.done,
              (std::vector<std::pair<std::uint32_t, bool>>{{1, false}, {3, false}, {11, false}}));
    EXPECT_EQ(*reply, "#1,N12345;");
    EXPECT_EQ(unit->received[0].text, "#7,AB;");
}

TEST_F(TrelCommFixture, ABreakDropsTheQueue) {
    DoneListener listener;
    comm->Open(&listener, TrelComm::kOpenUsb);
    std::atomic<bool> started{false};
    comm->Submit({3, false, true, nullptr, [&](TrelComm& c) {
                      started = true;
                      while (!c.breakToken().stop_requested())
                          std::this_thread::yield();
                      throw CommBreakException();
                  }});
    comm->Submit({1, false, true, nullptr, [](TrelComm&) { ADD_FAILURE() << "dropped by the break"; }});
    while (!started)
        std::this_thread::yield();
    comm->SetBreak();
    listener.waitFor(1);
    EXPECT_EQ(listener.done, (std::vector<std::pair<std::uint32_t, bool>>{{3, true}}));
    // The queue is emptied right after the report.
    for (int i = 0; i < 1000 && comm->queuedCommands() != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(comm->queuedCommands(), 0u);
}

TEST_F(TrelCommFixture, DestructionStopsAndJoinsTheWorkerWhileACommandRuns) {
    std::atomic<bool> started{false};
    std::atomic<bool> ended{false};
    comm->Submit({3, false, true, nullptr, [&](TrelComm& c) {
                      started = true;
                      while (!c.breakToken().stop_requested())
                          std::this_thread::yield();
                      ended = true;
                  }});
    while (!started)
        std::this_thread::yield();
    comm.reset();
    EXPECT_TRUE(ended);
}

TEST_F(TrelCommFixture, KnownUnitsKeepTheLastFive) {
    for (std::int32_t n = 1; n <= 7; ++n) {
        UnitInfo unit;
        unit.unitNumber = n;
        comm->RememberUnit(unit);
    }
    UnitInfo again;
    again.unitNumber = 5;
    again.unitType = 9;
    comm->RememberUnit(again);
    const auto known = comm->knownUnits();
    ASSERT_EQ(known.size(), 5u);
    EXPECT_EQ(known.front().unit.unitNumber, 3);
    EXPECT_EQ(known[2].unit.unitType, 9);
}

TEST_F(TrelCommFixture, StoppingAMeasurement) {
    unit->measuring = true;
    int polls = 0;
    unit->on("1,S0", [&](const SimCommand&) {
        unit->measuring = false;
        return std::optional<SimReply>(SimReply{"#1,S0;", {}});
    });
    unit->on("1,S?", [&](const SimCommand&) {
        ++polls;
        return std::optional<SimReply>(SimReply{unit->measuring ? "#1,S1;" : "#1,S0;", {}});
    });
    EXPECT_FALSE(comm->EnsureMeasurementStopped()) << "no listener to ask";
    DoneListener listener;
    comm->Open(&listener, TrelComm::kOpenUsb);
    EXPECT_TRUE(comm->EnsureMeasurementStopped());
    EXPECT_FALSE(unit->measuring);
    EXPECT_EQ(polls, 3);
}

TEST_F(TrelCommFixture, AStatusByteBeforeAPayload) {
    std::uint8_t status = 1;
    unit->on("D,q", [&](const SimCommand& c) -> std::optional<SimReply> {
        std::vector<std::uint8_t> payload{status};
        if (status != 0)
            payload.insert(payload.end(), {9, 8, 7, 6});
        return SimReply{c.text, payload};
    });
    std::string reply;
    std::vector<std::uint8_t> bytes;
    BinInfo withStatus(true, 0, 4, false);
    comm->ExchangeBinary(";#D,q,1;", reply, bytes, withStatus, false);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{9, 8, 7, 6}));
    EXPECT_EQ(withStatus.receivedStatus, 1);
    const auto texts = commLog.texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Received binary status...0x01 OK"), texts.end());

    status = 0;
    BinInfo none(true, 0, 4, false);
    comm->ExchangeBinary(";#D,q,1;", reply, bytes, none, false);
    EXPECT_TRUE(bytes.empty()) << "status 0: no payload follows";
}

}  // namespace
