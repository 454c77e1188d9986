// The channel against the simulator's backend, in virtual time.
#include "instrument/UsbChannel.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "instrument/Clock.hpp"
#include "tools/trelsim/SimBackend.hpp"
#include "tools/trelsim/SimInstrument.hpp"

namespace {

struct ChannelFixture : ::testing::Test {
    VirtualClock clock;
    SimBackend bus{clock};
    std::shared_ptr<SimInstrument> unit = std::make_shared<SimInstrument>(L"H51", 'B', 12345);
    UsbDeviceListEntry entry{1, bus.plug(unit)};
    UsbChannel channel{bus};

    void openAndSelect() {
        ASSERT_EQ(channel.openDevice(entry), 0);
        ASSERT_EQ(channel.selectDevice(entry), 0);
        ASSERT_EQ(channel.setTimeout(50'000'000), 0);
    }
};

std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    return bytes;
}

TEST_F(ChannelFixture, ReadsEndWithTheFirstShortTransfer) {
    openAndSelect();
    struct Case {
        std::size_t ready;
        bool hung;
        std::size_t expected;
        std::uint64_t elapsedMs;
    };
    // A 4096-byte reply is followed by another transfer, which comes back empty; a reply over a
    // transfer takes two; a hung device ends the read with the driver's 5-s time-out and no bytes.
    for (const Case& c : {Case{4096, false, 4096, 0}, Case{5000, false, 5000, 0}, Case{10, false, 10, 0},
                          Case{0, true, 0, 5000}, Case{0, false, 0, 0}}) {
        SCOPED_TRACE(c.ready);
        unit->hung = c.hung;
        unit->queueOutput(pattern(c.ready), clock.nowMs());
        const auto start = clock.nowMs();
        std::vector<std::uint8_t> got;
        EXPECT_EQ(channel.read(got), 0);
        EXPECT_EQ(got, pattern(c.ready));
        EXPECT_EQ(clock.nowMs() - start, c.elapsedMs);
        std::uint8_t byte = 0;
        if (c.ready == 0) {
            EXPECT_FALSE(channel.readByte(byte));
        }
        unit->hung = false;
    }
}

TEST_F(ChannelFixture, ResultCodesOfTheTransferOperations) {
    std::vector<std::uint8_t> out;
    EXPECT_EQ(channel.setTimeout(-1), 3);  // before anything else, even unselected
    EXPECT_EQ(channel.setTimeout(0), 5);
    EXPECT_EQ(channel.read(out), 5);
    EXPECT_EQ(channel.write(pattern(3)), 5);

    openAndSelect();
    EXPECT_EQ(channel.write(pattern(4097)), 3);
    EXPECT_EQ(channel.write(pattern(0)), 0);
    EXPECT_TRUE(unit->hostWrites.empty()) << "nothing goes to the device for a refused or empty block";
    EXPECT_EQ(channel.write(pattern(4096)), 0);
    EXPECT_EQ(unit->hostWrites, (std::vector<std::size_t>{4096}));

    EXPECT_EQ(channel.control(kUsbSetTimeoutCode, out), 1);
    EXPECT_EQ(channel.control(kUsbReservedCode, out), 1);
    EXPECT_EQ(unit->resets, 0);
    EXPECT_EQ(channel.control(kUsbResetCode, out), 0);
    EXPECT_EQ(unit->resets, 1);

    // Selected stays set when the device is closed: the operations then report a closed device.
    EXPECT_EQ(channel.closeDevice(entry), 0);
    EXPECT_EQ(channel.read(out), 4);
    EXPECT_EQ(channel.setTimeout(1), 4);
}

TEST_F(ChannelFixture, OpeningIsExclusiveAndPathsCompareByCase) {
    EXPECT_EQ(channel.openDevice(entry), 0);
    EXPECT_EQ(channel.openDevice(entry), 1) << "never twice on one channel";
    EXPECT_EQ(channel.devices().size(), 1u);

    UsbChannel other(bus);
    EXPECT_EQ(other.openDevice(entry), 1) << "no sharing with another channel";
    EXPECT_EQ(other.devices().size(), 1u) << "the record stays, closed";
    EXPECT_FALSE(other.devices()[0].isOpen());
    EXPECT_EQ(other.openDevice({1, L"usb:SIM-99"}), 1);

    UsbDeviceListEntry upper{1, L"USB:sim-1"};
    EXPECT_EQ(channel.closeDevice(upper), 5);
    EXPECT_EQ(channel.closeDeviceNoCase(upper), 0);
    EXPECT_EQ(channel.closeDeviceNoCase(upper), 5) << "no longer open";
    EXPECT_EQ(other.openDevice(entry), 0) << "free again";
    EXPECT_EQ(channel.selectDevice({1, L"usb:SIM-2"}), 5);
}

TEST_F(ChannelFixture, EnumerationKeepsWhatItFoundBeforeAFailure) {
    bus.plug(std::make_shared<SimInstrument>(L"H51", 'B', 2));
    std::vector<UsbDeviceListEntry> list;
    EXPECT_EQ(channel.enumerate(list), 0);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].index, 2);
    EXPECT_EQ(list[1].devicePath, L"usb:SIM-2");

    bus.failEnumerationAfter = 1;
    list.clear();
    std::int32_t count = -1;
    EXPECT_EQ(channel.enumerate(list), 1);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(channel.countDevices(count), 1);
    EXPECT_EQ(count, 1);

    bus.failEnumerationAfter = -1;
    bus.unplug(unit);
    EXPECT_EQ(channel.countDevices(count), 0);
    EXPECT_EQ(count, 1);
}

TEST_F(ChannelFixture, ABreakEndsAPendingReadAtOnce) {
    openAndSelect();
    unit->hung = true;
    std::stop_source brk;
    const auto start = clock.nowMs();
    clock.after(1000, [&] { brk.request_stop(); });
    std::vector<std::uint8_t> got;
    EXPECT_EQ(channel.read(got, brk.get_token()), 1);
    EXPECT_EQ(clock.nowMs() - start, 1000u) << "not the 5-s time-out";
    // fill absorbs the failure and leaves the buffer empty.
    channel.fill(brk.get_token());
    EXPECT_FALSE(channel.hasData());
}

TEST(ChannelSteadyClock, ABreakFromAnotherThreadEndsAPendingRead) {
    SimBackend bus(steadyClock());
    auto unit = std::make_shared<SimInstrument>(L"H51", 'B', 1);
    UsbDeviceListEntry entry{1, bus.plug(unit)};
    UsbChannel channel(bus);
    ASSERT_EQ(channel.openDevice(entry), 0);
    ASSERT_EQ(channel.selectDevice(entry), 0);
    ASSERT_EQ(channel.setTimeout(600'000'000), 0);  // a minute
    unit->hung = true;
    std::stop_source brk;
    std::jthread breaker([&] { brk.request_stop(); });
    std::vector<std::uint8_t> got;
    EXPECT_EQ(channel.read(got, brk.get_token()), 1);
}

TEST_F(ChannelFixture, ReceiveBufferHandsOutBytesInOrder) {
    openAndSelect();
    unit->queueOutput(std::string("#1,U;ABCDEF"), clock.nowMs());
    std::uint8_t byte = 0;
    ASSERT_TRUE(channel.readByte(byte));
    EXPECT_EQ(byte, '#');
    EXPECT_EQ(channel.available(), 10);
    std::vector<std::uint8_t> out;
    channel.takeBytes(out, 4);
    channel.takeBytes(out, 0);
    EXPECT_EQ(std::string(out.begin(), out.end()), "1,U;");
    channel.takeBytes(out, 100);
    EXPECT_EQ(std::string(out.begin(), out.end()), "1,U;ABCDEF");
    EXPECT_FALSE(channel.hasData());
    unit->queueOutput(std::string("X"), clock.nowMs());
    channel.fillIfEmpty();
    EXPECT_EQ(channel.available(), 1);
    channel.clearRx();
    EXPECT_EQ(channel.available(), 0);
}

}  // namespace
