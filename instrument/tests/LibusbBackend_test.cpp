// The libusb backend's logic against a fake of the library: which devices are ours, their paths,
// claiming without sharing, transfers and their outcomes, the reset request.
#include "instrument/LibusbBackend.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "instrument/UsbChannel.hpp"
#include "instrument/UsbIds.hpp"

namespace {

struct FakeLibusb : LibusbApi {
    std::vector<Device> present;
    bool listFails = false;
    bool claimFails = false;
    int opened = 0;
    int closed = 0;
    int resets = 0;
    std::vector<std::pair<std::uint8_t, int>> transfers;  // endpoint, length
    Status nextStatus = Status::completed;
    int nextTransferred = -1;  // -1: the whole length
    unsigned lastTimeout = 0;

    bool devices(std::vector<Device>& out) override {
        if (listFails)
            return false;
        out = present;
        return true;
    }
    bool bulkEndpoints(std::uintptr_t, int, std::uint8_t& in, std::uint8_t& out) override {
        in = 0x81;
        out = 0x02;
        return true;
    }
    void* open(std::uintptr_t id) override {
        ++opened;
        return reinterpret_cast<void*>(id);  // NOLINT(performance-no-int-to-ptr): a fake handle, never used
    }
    void close(void*) override { ++closed; }
    bool claimInterface(void*, int) override { return !claimFails; }
    void releaseInterface(void*, int) override {}
    bool resetDevice(void*) override { return ++resets > 0; }
    Status bulkTransfer(void*, std::uint8_t endpoint, std::uint8_t*, int length, int& transferred,
                        unsigned timeoutMs, std::stop_token) override {
        transfers.emplace_back(endpoint, length);
        lastTimeout = timeoutMs;
        transferred = nextTransferred < 0 ? length : nextTransferred;
        return nextStatus;
    }
};

LibusbApi::Device device(std::uintptr_t id, std::uint8_t bus, std::vector<std::uint8_t> ports,
                         std::uint16_t vendor, std::uint16_t product) {
    return {id, bus, std::move(ports), vendor, product};
}

TEST(LibusbBackend, OnlyOurDevicesWithTheirPaths) {
    auto fake = std::make_shared<FakeLibusb>();
    const auto ours = trelUsbDeviceIds()[0];
    fake->present = {device(1, 1, {2}, 0x1d6b, 0x0002), device(2, 3, {1, 4}, ours.vendor, ours.product),
                     device(3, 3, {2}, ours.vendor, trelUsbDeviceIds()[1].product)};
    LibusbBackend backend(fake);
    std::vector<std::wstring> paths;
    EXPECT_TRUE(backend.enumerate(paths));
    EXPECT_EQ(paths, (std::vector<std::wstring>{L"usb:3-1.4", L"usb:3-2"}));
    fake->listFails = true;
    EXPECT_FALSE(backend.enumerate(paths));
}

TEST(LibusbBackend, OpeningClaimsTheInterfaceWithoutSharing) {
    auto fake = std::make_shared<FakeLibusb>();
    const auto ours = trelUsbDeviceIds()[0];
    fake->present = {device(2, 3, {1}, ours.vendor, ours.product)};
    LibusbBackend backend(fake);
    auto first = backend.open(L"usb:3-1");
    ASSERT_TRUE(first);
    EXPECT_FALSE(backend.open(L"usb:3-1")) << "held";
    EXPECT_FALSE(backend.open(L"usb:3-9")) << "not present";
    first.reset();
    EXPECT_EQ(fake->closed, 1);
    fake->claimFails = true;
    EXPECT_FALSE(backend.open(L"usb:3-1")) << "claimed by another program";
    EXPECT_EQ(fake->closed, 2) << "a failed claim closes the device";
    fake->claimFails = false;
    EXPECT_TRUE(backend.open(L"usb:3-1")) << "the failed attempt held nothing";
}

TEST(LibusbBackend, TransfersThroughTheChannel) {
    auto fake = std::make_shared<FakeLibusb>();
    const auto ours = trelUsbDeviceIds()[0];
    fake->present = {device(2, 3, {1}, ours.vendor, ours.product)};
    LibusbBackend backend(fake);
    UsbChannel channel(backend);
    UsbDeviceListEntry entry{1, L"usb:3-1"};
    ASSERT_EQ(channel.openDevice(entry), 0);
    ASSERT_EQ(channel.selectDevice(entry), 0);
    ASSERT_EQ(channel.setTimeout(50'000'000), 0);

    EXPECT_EQ(channel.write(std::vector<std::uint8_t>(10, 1)), 0);
    EXPECT_EQ(fake->transfers.back(), (std::pair<std::uint8_t, int>{0x02, 10}));
    EXPECT_EQ(fake->lastTimeout, 5000u);

    struct Case {
        LibusbApi::Status status;
        int transferred;
        int result;
        std::size_t bytes;
    };
    // A full transfer is followed by another; the driver's time-out ends a read short.
    for (const Case& c :
         {Case{LibusbApi::Status::timedOut, 0, 0, 0}, Case{LibusbApi::Status::completed, 5, 0, 5},
          Case{LibusbApi::Status::cancelled, 0, 1, 0}, Case{LibusbApi::Status::failed, 0, 1, 0}}) {
        fake->nextStatus = c.status;
        fake->nextTransferred = c.transferred;
        std::vector<std::uint8_t> got;
        EXPECT_EQ(channel.read(got), c.result);
        EXPECT_EQ(got.size(), c.bytes);
        EXPECT_EQ(fake->transfers.back(), (std::pair<std::uint8_t, int>{0x81, 4096}));
    }
    fake->nextStatus = LibusbApi::Status::completed;
    fake->nextTransferred = 3;
    EXPECT_EQ(channel.write(std::vector<std::uint8_t>(10, 1)), 3) << "a short write";

    std::vector<std::uint8_t> out;
    EXPECT_EQ(channel.control(kUsbResetCode, out), 0);
    EXPECT_EQ(fake->resets, 1);
    EXPECT_EQ(channel.control(0x222000, out), 1);
}

TEST(UsbIds, TheTableAgreesWithItsDataFile) {
    std::ifstream in(VM_SOURCE_DIR "/resources/usb/trel-usb-ids.txt");
    ASSERT_TRUE(in);
    std::vector<std::tuple<unsigned, unsigned, unsigned>> fromFile;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        unsigned vendor = 0;
        unsigned product = 0;
        unsigned iface = 0;
        if (!(words >> kind) || kind != "device")
            continue;
        words >> std::hex >> vendor >> product >> std::dec >> iface;
        fromFile.emplace_back(vendor, product, iface);
    }
    std::vector<std::tuple<unsigned, unsigned, unsigned>> table;
    for (const auto& id : trelUsbDeviceIds())
        table.emplace_back(id.vendor, id.product, id.interfaceNumber);
    EXPECT_EQ(fromFile, table);
}

}  // namespace
