#pragma once
// The USB identifiers that tell the instruments' device interface among the devices of the machine
// (placeholders, see resources/usb/trel-usb-ids.txt).

#include <cstdint>
#include <span>

struct UsbDeviceId {
    std::uint16_t vendor;
    std::uint16_t product;
    std::uint8_t interfaceNumber;
};

std::span<const UsbDeviceId> trelUsbDeviceIds();
// The interface of a matching device, or -1 when the device is none of ours.
int trelUsbInterface(std::uint16_t vendor, std::uint16_t product);
