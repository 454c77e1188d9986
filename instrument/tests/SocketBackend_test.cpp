// The socket backend against the simulator's server: devices appear and disappear with their sockets,
// are held by one client at a time, and carry the link's exchanges.
#include "instrument/SocketBackend.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "instrument/USBComm2.hpp"
#include "tools/trelsim/TrelSimServer.hpp"

namespace {

struct SocketFixture : ::testing::Test {
    std::filesystem::path folder;
    SimBackend simBus{steadyClock()};
    std::shared_ptr<SimInstrument> unit = std::make_shared<SimInstrument>(L"H51", 'B', 4242);
    std::unique_ptr<TrelSimServer> server;

    void SetUp() override {
        char pattern[] = "/tmp/trelsim-test-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
        server = std::make_unique<TrelSimServer>(simBus, simBus.plug(unit), folder / "trel-sim-4242.sock");
        std::string error;
        ASSERT_TRUE(server->start(error)) << error;
    }
    void TearDown() override {
        server.reset();
        std::filesystem::remove_all(folder);
    }
};

TEST_F(SocketFixture, TheSocketIsThePluggedDevice) {
    SocketBackend backend(folder);
    std::vector<std::wstring> paths;
    EXPECT_TRUE(backend.enumerate(paths));
    EXPECT_EQ(paths, (std::vector<std::wstring>{L"sock:trel-sim-4242.sock"}));
    struct stat info {};
    ASSERT_EQ(::stat((folder / "trel-sim-4242.sock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto first = backend.open(paths[0]);
    ASSERT_TRUE(first);
    EXPECT_FALSE(backend.open(paths[0])) << "held by the first client";
    EXPECT_FALSE(backend.open(L"sock:../trel-sim-4242.sock")) << "names never leave the folder";
    first.reset();
    // The server frees the device when the client goes; it may take a poll round.
    std::unique_ptr<UsbDeviceHandle> again;
    for (int i = 0; i < 100 && !again; ++i) {
        again = backend.open(paths[0]);
        if (!again)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(again);
    again.reset();

    server.reset();
    paths.clear();
    backend.enumerate(paths);
    EXPECT_TRUE(paths.empty()) << "the socket gone is the device unplugged";
}

TEST_F(SocketFixture, TheLinkExchangesThroughTheSocket) {
    SocketBackend backend(folder);
    USBComm2 link(backend);
    link.connect({});
    link.send(";#1,U?,N?;", {});
    std::string reply;
    link.receive(reply, ";", {});
    EXPECT_EQ(reply, "#1,U" + std::to_string(unit->unitType()) + "B,N4242;");
    std::vector<std::uint8_t> out;
    EXPECT_EQ(link.ownChannel().control(kUsbResetCode, out), 0);
    EXPECT_EQ(unit->resets, 1);
    link.close();
}

TEST(FaultScripts, ReadOrRefused) {
    const auto faults = parseFaultScript("2:delay:3100,0:drop,5:unplug");
    ASSERT_TRUE(faults);
    ASSERT_EQ(faults->size(), 3u);
    EXPECT_EQ((*faults)[0].reply, 2);
    EXPECT_EQ((*faults)[0].value, 3100u);
    EXPECT_EQ((*faults)[1].kind, SimFault::Kind::drop);
    EXPECT_EQ((*faults)[2].kind, SimFault::Kind::unplug);
    EXPECT_TRUE(parseFaultScript("")->empty());
    for (const char* bad : {"x:drop", "1:melt", "1", "-1:drop", "1:delay:soon"})
        EXPECT_FALSE(parseFaultScript(bad)) << bad;
}

}  // namespace
