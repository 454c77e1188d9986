// Routed replies, blocks and streams under their 5-s limits, the dock-power warning, and the log.
#include "core/base/CommException.hpp"
#include "instrument/tests/LinkFixture.hpp"

namespace {

struct RoutedLink : LinkFixture {
    std::shared_ptr<SimDock> dock = std::make_shared<SimDock>('B', 900);
    std::shared_ptr<SimInstrument> unit = std::make_shared<SimInstrument>(L"H51", 'B', 1234);
    InstrumentEntry entry;
    UsbChannel* channel = nullptr;

    void SetUp() override {
        dock->seat(0, unit);
        link->adoptInstruments({plugDock(dock)});
        link->connect(unitAddr(1234), {});
        entry = link->instruments()[0];
        channel = entry.channel.get();
    }
};

TEST_F(RoutedLink, AReplyHasFiveSecondsFromItsStart) {
    link->setCommLog(log);
    struct Case {
        std::uint64_t terminatorAt;
        bool ok;
    };
    for (const Case& c : {Case{4900, true}, Case{5100, false}}) {
        log->lines.clear();
        unit->queueOutput(std::string("#1,N"), clock.nowMs());
        unit->queueOutput(std::string("5;"), clock.nowMs() + c.terminatorAt);
        std::string reply;
        try {
            link->readReply(channel, entry, 0, 1234, reply, ";", {});
            EXPECT_TRUE(c.ok);
            EXPECT_EQ(reply, "#1,N5;");
            EXPECT_EQ(log->texts().back(), "Received: #1,N5;");
        } catch (const CommException& e) {
            EXPECT_FALSE(c.ok);
            EXPECT_EQ(e.code(), 1);
            EXPECT_EQ(log->texts().back(), "Received: #1,N timed out");
            unit->clearOutput();
        }
    }
}

TEST_F(RoutedLink, EachPieceOfABlockRestartsTheLimit) {
    std::vector<std::uint8_t> expected(10'000);
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<std::uint8_t>(i % 251);
    for (std::size_t offset = 0, n = 0; offset < expected.size(); offset += 4096, ++n) {
        const std::size_t size = std::min<std::size_t>(4096, expected.size() - offset);
        unit->queueOutput(std::span(expected).subspan(offset, size), clock.nowMs() + 4000 * (n + 1));
    }
    std::vector<std::uint8_t> got;
    link->readBinary(channel, entry, 0, 1234, got, 10'000, {});
    EXPECT_EQ(got, expected);

    // No progress for 5 s: the vector keeps what came.
    unit->queueOutput(std::vector<std::uint8_t>(100, 1), clock.nowMs());
    try {
        link->readBinary(channel, entry, 0, 1234, got, 200, {});
        ADD_FAILURE() << "no time-out";
    } catch (const CommException& e) {
        EXPECT_EQ(e.code(), 1);
        EXPECT_EQ(got.size(), 100u);
    }
}

TEST_F(RoutedLink, AStreamWithoutLimitEndsOnlyWithItsConsumerOrABreak) {
    struct Until : CommBufferFunc {
        std::string got;
        bool operator()(const std::vector<std::uint8_t>& bytes, const DeviceAddr& addr) override {
            EXPECT_EQ(addr.deviceNo, 1234);
            got.append(bytes.begin(), bytes.end());
            return got.back() != ';';
        }
    } sink;
    unit->queueOutput(std::string("#1,S0;"), clock.nowMs() + 60'000);
    link->readStream(channel, entry, 0, unitAddr(1234), sink, 0, 0xFFFFFFFF, {});
    EXPECT_EQ(sink.got, "#1,S0;");

    std::stop_source brk;
    clock.after(30'000, [&] { brk.request_stop(); });
    EXPECT_THROW(link->readStream(channel, entry, 0, unitAddr(1234), sink, 0, 0xFFFFFFFF, brk.get_token()),
                 CommBreakException);
    // A limit ends it normally.
    const auto start = clock.nowMs();
    link->readStream(channel, entry, 0, unitAddr(1234), sink, 0, 1000, {});
    EXPECT_GE(clock.nowMs() - start, 1000u);
}

TEST_F(LinkFixture, TheDockPowerWarning) {
    struct Listener : UsbListenerEvent {
        int warnings = 0;
        void OnDockPowerWarning() override { ++warnings; }
        void OnUnitIdentified(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              const std::int64_t*, std::int32_t, const std::wstring*, const std::wstring*,
                              const DateTime*, const std::vector<CalibrationRecord>*, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t) override {}
        void OnUnitRemoved(std::int32_t) override {}
    };
    struct Case {
        char subTypeLetter;
        std::uint32_t power;
        int warnings;
    };
    const Case cases[] = {{'B', 1100, 1}, {'B', 1101, 0}, {'J', 800, 1}, {'J', 801, 0},
                          {'C', 0, 0},    {'I', 0, 0},    {'B', 0, 1}};
    for (const Case& c : cases) {
        auto dock = std::make_shared<SimDock>(c.subTypeLetter, 900);
        dock->externalPower = c.power;
        UsbChannel channel(bus);
        UsbDeviceListEntry device{1, bus.plug(dock)};
        ASSERT_EQ(channel.openDevice(device), 0);
        ASSERT_EQ(channel.selectDevice(device), 0);
        Listener listener;
        link->queryDockPower(&channel, &listener, 0, dock->unitType(), dock->unitSubType(), {});
        EXPECT_EQ(listener.warnings, c.warnings) << dock->unitSubType() << " " << c.power;
        bus.unplug(dock);
    }
    // A reply without the value is refused.
    auto other = std::make_shared<SimInstrument>(L"H51", 'B', 5);
    UsbChannel channel(bus);
    UsbDeviceListEntry device{1, bus.plug(other)};
    ASSERT_EQ(channel.openDevice(device), 0);
    ASSERT_EQ(channel.selectDevice(device), 0);
    try {
        link->queryDockPower(&channel, nullptr, 0, 0, 3, {});
        ADD_FAILURE();
    } catch (const CommException& e) {
        EXPECT_EQ(e.code(), 14);
    }
}

TEST_F(RoutedLink, TheCommunicationLog) {
    // Without the log (DebugMode off) nothing is written and the exchanges behave the same.
    link->send(unitAddr(1234), ";#1,N?;", {});
    std::string reply;
    link->receive(unitAddr(1234), reply, ";", {});
    EXPECT_EQ(reply, "#1,N1234;");
    EXPECT_TRUE(log->lines.empty());

    link->setCommLog(log);
    link->send(unitAddr(1234), ";#1,N?;", {});
    const std::vector<std::string> sent = {
        "Sending: ;#1,N?;",
        "Sending: #@0,W,1234,?;",
        "Received: #W,1234,4096;",
        "Sending: #@0,W,1234,7;",
        "Sending: Binary 7 bytes (;#1,N?;)",
        "Received: #W,1234;",
    };
    EXPECT_EQ(log->texts(), sent);
}

}  // namespace
