// The link object over the simulator: connecting units to channels, the exchanges, direct and routed.
#include "instrument/USBComm2.hpp"

#include "core/base/CommException.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

std::string text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

int commCode(const std::function<void()>& call) {
    try {
        call();
    } catch (const CommException& e) {
        return e.code();
    } catch (const CommBreakException&) {
        return -2;
    }
    return -1;
}

struct DockedLink : LinkFixture {
    std::shared_ptr<SimDock> dock = std::make_shared<SimDock>('B', 900);
    std::shared_ptr<SimInstrument> unitA = std::make_shared<SimInstrument>(L"H51", 'B', 1234);
    std::shared_ptr<SimInstrument> unitB = std::make_shared<SimInstrument>(L"H51", 'B', 5678);

    void SetUp() override {
        dock->seat(1, unitA);
        dock->seat(3, unitB);
        link->adoptInstruments({plugDock(dock)});
    }
};

TEST_F(LinkFixture, UnitZeroTakesTheFirstDeviceNoOtherChannelHolds) {
    EXPECT_EQ(commCode([&] { link->connect({}); }), 8) << "nothing plugged in";

    auto first = std::make_shared<SimInstrument>(L"H51", 'B', 1);
    auto second = std::make_shared<SimInstrument>(L"H51", 'B', 2);
    link->adoptInstruments({plugInstrument(first), plugInstrument(second)});
    link->connect(unitAddr(1), {});  // the first device is now held by its entry's channel
    EXPECT_TRUE(bus.isHeld(first));

    link->connect({});
    EXPECT_TRUE(bus.isHeld(second));
    EXPECT_EQ(bus.transferTimeout(second), USBComm2::kTransferTimeout);
    link->send(";#1,N?;", {});
    std::string reply;
    link->receive(reply, ";", {});
    EXPECT_EQ(reply, "#1,N2;");

    link->disconnect();
    EXPECT_FALSE(bus.isHeld(second));
    EXPECT_EQ(commCode([&] { link->send(";#1,N?;", {}); }), 15) << "the own channel is not connected";
}

TEST_F(DockedLink, ASecondConnectOnlyDrainsAndABusyUnitKeepsItsDockOpen) {
    unitA->queueOutput(std::string("stale"), clock.nowMs());
    link->connect(unitAddr(1234), {});
    EXPECT_TRUE(bus.isHeld(dock));
    EXPECT_EQ(unitA->readyBytes(clock.nowMs()), 0u) << "drained";
    EXPECT_TRUE(link->instruments()[0].dock->docks[0].units[0].connected);

    const auto writes = dock->hostWrites.size();
    unitA->queueOutput(std::string("late"), clock.nowMs());
    link->connect(unitAddr(1234), {});
    EXPECT_EQ(unitA->readyBytes(clock.nowMs()), 0u);
    EXPECT_GT(dock->hostWrites.size(), writes) << "only the drain talked to the dock";
    EXPECT_TRUE(bus.isHeld(dock)) << "the device was not reopened";

    // While unit B's exchange runs, taking unit A off leaves the dock open.
    link->connect(unitAddr(5678), {});
    link->markUnitBusy(5678, true, {});
    link->disconnect(unitAddr(1234));
    EXPECT_TRUE(bus.isHeld(dock));
    EXPECT_FALSE(link->instruments()[0].dock->docks[0].units[0].connected);
    link->markUnitBusy(5678, false, {});
    link->disconnect(unitAddr(1234));
    EXPECT_FALSE(bus.isHeld(dock));
}

TEST_F(DockedLink, DrainingEndsAfterFiveSecondsOfFullAnswers) {
    // The unit keeps 2048 bytes ready every 100 ms for a minute.
    for (std::uint64_t t = 0; t < 60'000; t += 100)
        unitA->queueOutput(std::vector<std::uint8_t>(2048, 'x'), clock.nowMs() + t);
    const auto start = clock.nowMs();
    link->connect(unitAddr(1234), {});
    const auto took = clock.nowMs() - start;
    EXPECT_GT(took, 5000u);
    EXPECT_LT(took, 5300u);
}

TEST_F(DockedLink, CloseTwiceIsHarmless) {
    link->connect(unitAddr(1234), {});
    link->setWriteChunkSize(1024);
    link->close();
    EXPECT_FALSE(bus.isHeld(dock));
    EXPECT_TRUE(link->instruments().empty());
    EXPECT_EQ(link->writeChunkSize(), 1u);
    link->close();
    EXPECT_TRUE(link->instruments().empty());
}

TEST_F(LinkFixture, TextGoesOutInPiecesOf64AndBlocksInTheChosenPieceSize) {
    auto unit = std::make_shared<SimInstrument>(L"H51", 'B', 1);
    link->adoptInstruments({plugInstrument(unit)});
    link->connect({});
    link->send(std::string(150, 'a'), {});
    EXPECT_EQ(unit->hostWrites, (std::vector<std::size_t>{64, 64, 22}));

    struct Case {
        std::uint32_t option;
        std::uint32_t chunk;
        std::vector<std::size_t> writes;
    };
    for (const Case& c :
         {Case{0, 1, std::vector<std::size_t>(10, 1)}, Case{10000, 1, {10}}, Case{0, 4, {4, 4, 2}}}) {
        unit->hostWrites.clear();
        UsbLinkOptions options;
        options.sendBinMode = c.option;
        link->setOptions(options);
        link->setWriteChunkSize(c.chunk);
        link->sendBinary(std::vector<std::uint8_t>(10, 7), 10, {});
        EXPECT_EQ(unit->hostWrites, c.writes) << c.option << " " << c.chunk;
    }
}

TEST_F(LinkFixture, TheReplyTimeoutRunsFromTheLastByte) {
    auto unit = std::make_shared<SimInstrument>(L"H51", 'B', 1);
    link->adoptInstruments({plugInstrument(unit)});
    link->connect({});
    struct Case {
        std::uint64_t gap;
        int code;
    };
    for (const Case& c : {Case{2900, -1}, Case{3100, 1}}) {
        unit->clearFaults();
        unit->clearOutput();
        unit->addFault({0, SimFault::Kind::lastByteDelay, c.gap});
        link->send(";#1,N?;", {});
        std::string reply;
        EXPECT_EQ(commCode([&] { link->receive(reply, ";", {}); }), c.code) << c.gap;
        if (c.code == -1) {
            EXPECT_EQ(reply, "#1,N1;");
        }
    }
}

TEST_F(DockedLink, RoutedExchangesThroughTheDock) {
    link->connect(unitAddr(1234), {});
    link->send(unitAddr(1234), ";#1,U?,N?;", {});
    EXPECT_EQ(unitA->received.back().text, "#1,U?,N?;");
    EXPECT_EQ(dock->received.back().text, "#@0,W,1234,10;");
    std::string reply;
    link->receive(unitAddr(1234), reply, ";", {});
    EXPECT_EQ(reply, "#1,U" + std::to_string(unitA->unitType()) + "B,N1234;");

    // A block, read back in one counted read.
    unitA->queueOutput(std::vector<std::uint8_t>{1, 2, 3, 4, 5}, clock.nowMs());
    std::vector<std::uint8_t> bytes;
    link->receiveBinary(unitAddr(1234), bytes, 5, {});
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));

    // A unit of the list that the dock does not know: the dock refuses.
    dock->seat(3, nullptr);
    EXPECT_EQ(commCode([&] { link->receive(unitAddr(5678), reply, ";", {}); }), 15);
    EXPECT_EQ(commCode([&] { link->send(unitAddr(5678), ";#1,N?;", {}); }), 15);
}

TEST_F(DockedLink, ARoutedReadOfNothingReadsNoBytes) {
    link->connect(unitAddr(1234), {});
    link->setCommLog(log);
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(link->routedRead(link->instruments()[0].channel.get(), 0, 1234, buffer, 8, {}), 0);
    EXPECT_EQ(log->texts(), (std::vector<std::string>{"Sending: #@0,R,1234,8;", "Received: #R,1234,0;"}));
}

TEST_F(DockedLink, ARoutedReadAnnouncingMoreThanAskedCopiesNothing) {
    link->connect(unitAddr(1234), {});
    // A dock that announces 6 bytes for a read of 4.
    dock->on("@", [](const SimCommand&) { return SimReply{"#R,1234,6;", {1, 2, 3, 4, 5, 6}}; });
    std::uint8_t buffer[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(
        commCode([&] { link->routedRead(link->instruments()[0].channel.get(), 0, 1234, buffer, 4, {}); }), 0);
    EXPECT_EQ(buffer[0], 9);
    EXPECT_EQ(buffer[4], 9);
}

TEST_F(DockedLink, ARoutedWriteGivesUpWhenTheUnitTakesNothingFor5s) {
    link->connect(unitAddr(1234), {});
    dock->noSpaceUntil = clock.nowMs() + 60'000;
    const auto start = clock.nowMs();
    EXPECT_EQ(commCode([&] { link->send(unitAddr(1234), ";#1,N?;", {}); }), 1);
    EXPECT_GT(clock.nowMs() - start, 5000u);
    EXPECT_LT(clock.nowMs() - start, 5300u);
    // With space again after 4 s, the write completes.
    dock->noSpaceUntil = clock.nowMs() + 4000;
    link->send(unitAddr(1234), ";#1,N?;", {});
    EXPECT_EQ(unitA->received.back().text, "#1,N?;");
}

TEST_F(DockedLink, UnknownUnitsAndTheBusyMarkOnEveryPath) {
    struct Case {
        const char* what;
        std::function<void()> call;
        int code;
    };
    std::string reply;
    std::vector<std::uint8_t> bytes;
    struct Sink : CommBufferFunc {
        bool operator()(const std::vector<std::uint8_t>&, const DeviceAddr&) override { return false; }
    } sink;
    const DeviceAddr unknown = unitAddr(4242);
    const std::vector<Case> cases = {
        {"send", [&] { link->send(unknown, ";#1,N?;", {}); }, 15},
        {"sendBinary", [&] { link->sendBinary(unknown, {1}, 1, {}); }, 8},
        {"receive", [&] { link->receive(unknown, reply, ";", {}); }, 8},
        {"receiveBinary", [&] { link->receiveBinary(unknown, bytes, 1, {}); }, 8},
        {"receiveStream", [&] { link->receiveStream(unknown, sink, 0, -1, {}); }, 8},
        {"not connected", [&] { link->send(unitAddr(1234), ";#1,N?;", {}); }, 15},
        {"own channel", [&] { link->receive(reply, ";", {}); }, 15},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commCode(c.call), c.code) << c.what;

    // A pass of the listener can run after each of them: no busy mark was left behind.
    link->connect(unitAddr(1234), {});
    std::stop_source brk;
    brk.request_stop();
    EXPECT_EQ(commCode([&] { link->receive(unitAddr(1234), reply, ";", brk.get_token()); }), -2);
    EXPECT_EQ(commCode([&] { link->receiveBinary(unitAddr(1234), bytes, 0, {}); }), -1)
        << "a count of 0 returns";
    EXPECT_FALSE(link->instruments()[0].busy);
    EXPECT_FALSE(link->instruments()[0].dock->docks[0].units[0].busy);
}

TEST_F(LinkFixture, AStreamIsHandedOnWithoutPausesWhileBytesWait) {
    auto unit = std::make_shared<SimInstrument>(L"H51", 'B', 1);
    link->adoptInstruments({plugInstrument(unit)});
    link->connect({});
    unit->queueOutput(std::string(40, 'z') + ";", clock.nowMs());
    struct Collect : CommBufferFunc {
        std::string got;
        bool operator()(const std::vector<std::uint8_t>& bytes, const DeviceAddr&) override {
            got += text(bytes);
            return got.back() != ';';
        }
    } sink;
    const auto start = clock.nowMs();
    link->receiveStream(sink, 0, -1, {});
    EXPECT_EQ(sink.got.size(), 41u);
    EXPECT_EQ(clock.nowMs() - start, 0u);
}

}  // namespace
