#include <gtest/gtest.h>

#include <string>

#include "core/types/DeviceAddr.hpp"

namespace {

DeviceAddr device7() {
    return DeviceAddr(DeviceAddr::kindDevice, 0, 0, 7);
}

DeviceAddr broadcast() {
    DeviceAddr a;
    a.kind = DeviceAddr::kindBroadcast;
    return a;
}

TEST(DeviceAddrTest, DisplayTextsByKindAndForm) {
    DeviceAddr routed(DeviceAddr::kindDevice, 0x0100007Fu, 5025, -3);
    routed.setAddress1(0x1A);
    routed.setAddress2(0xBEEF);
    DeviceAddr broadcastRouted = broadcast();
    broadcastRouted.setAddress1(0x1A);

    struct Row {
        DeviceAddr addr;
        int form;
        std::wstring text;
    };
    const Row rows[] = {
        {DeviceAddr(), 1, L"N/A"},
        {DeviceAddr(), 2, L"N/A"},
        {DeviceAddr(), 3, L"N/A"},
        {DeviceAddr(), 9, L"N/A"},
        {device7(), 1, L"N/A"},  // port 0
        {device7(), 2, L"7"},
        {device7(), 3, L"N/A:N/A"},
        {device7(), 0, L""},
        {device7(), 4, L""},
        {routed, 1, L"127.0.0.1:5025"},
        {routed, 2, L"-3"},
        {routed, 3, L"0x1a:0xbeef"},
        {broadcast(), 1, L"Broadcast"},
        {broadcast(), 3, L"N/ABroadcast"},
        {broadcast(), 7, L"Broadcast"},
        {broadcastRouted, 3, L"0x0000001aBroadcast"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.addr.toString(row.form), row.text) << row.form << " kind " << row.addr.kind;
    EXPECT_EQ(device7().host, L"0.0.0.0");
}

TEST(DeviceAddrTest, EqualityByKindAndMembers) {
    EXPECT_EQ(DeviceAddr(), DeviceAddr());
    DeviceAddr namedBroadcast = broadcast();
    namedBroadcast.name = L"x";
    namedBroadcast.deviceNo = 4;
    EXPECT_EQ(broadcast(), namedBroadcast);
    EXPECT_NE(broadcast(), device7());
    EXPECT_NE(device7(), broadcast());
    EXPECT_NE(DeviceAddr(), device7());

    DeviceAddr retried = device7();
    retried.setRetried(true);
    retried.flags |= 0x10;
    EXPECT_TRUE(retried.isRetried());
    EXPECT_EQ(retried, device7());
    retried.setRetried(false);
    EXPECT_FALSE(retried.isRetried());
    EXPECT_EQ(retried.flags, 0x10u);

    DeviceAddr routed = device7();
    routed.setAddress1(1);
    EXPECT_NE(routed, device7());
    DeviceAddr other = device7();
    other.setAddress1(2);
    EXPECT_NE(routed, other);
    other.setAddress1(1);
    EXPECT_EQ(routed, other);
    other.name = L"n";
    EXPECT_NE(routed, other);

    std::uint64_t out = 99;
    EXPECT_TRUE(routed.getAddress1(out));
    EXPECT_EQ(out, 1u);
    EXPECT_FALSE(routed.getAddress2(out));
    EXPECT_EQ(out, 1u);
}

TEST(DeviceAddrTest, SettingsTextWritten) {
    DeviceAddr a = device7();
    EXPECT_EQ(a.toSettingsText(), "0.0.0.0:0:7");
    a.setAddress2(0x2B);
    EXPECT_EQ(a.toSettingsText(), "0.0.0.0:0:7");  // the second address only after the first
    a.setAddress1(0x1A);
    EXPECT_EQ(a.toSettingsText(), "0.0.0.0:0:7:1a:2b");
    a.address2.reset();
    EXPECT_EQ(a.toSettingsText(), "0.0.0.0:0:7:1a");
}

TEST(DeviceAddrTest, SettingsTextRead) {
    DeviceAddr a;
    a.name = L"kept";
    a.setRetried(true);
    EXPECT_FALSE(a.fromSettingsText("10.0.0.1:80"));
    EXPECT_EQ(a.kind, DeviceAddr::kindNone);
    EXPECT_TRUE(a.host.empty());

    ASSERT_TRUE(a.fromSettingsText("ab:cd:ef"));
    EXPECT_EQ(a.kind, DeviceAddr::kindDevice);
    EXPECT_EQ(a.host, L"ab");
    EXPECT_EQ(a.port, 0u);
    EXPECT_EQ(a.deviceNo, 0);
    EXPECT_EQ(a.name, L"kept");
    EXPECT_TRUE(a.isRetried());

    ASSERT_TRUE(a.fromSettingsText("10.0.0.1:80x:-12z:1A:ff:extra"));
    EXPECT_EQ(a.port, 80u);
    EXPECT_EQ(a.deviceNo, -12);
    EXPECT_EQ(a.address1, 0x1Au);
    EXPECT_EQ(a.address2, 0xFFu);

    ASSERT_TRUE(a.fromSettingsText("h:1:2:3"));
    EXPECT_EQ(a.address1, 3u);
    EXPECT_FALSE(a.address2);
    ASSERT_TRUE(a.fromSettingsText("h:1:2"));
    EXPECT_FALSE(a.address1);

    DeviceAddr written = device7();
    written.setAddress1(0xFFFFFFFFFFFFFFFFull);
    written.setAddress2(0);
    DeviceAddr read;
    ASSERT_TRUE(read.fromSettingsText(written.toSettingsText()));
    EXPECT_EQ(read, written);
}

}  // namespace
