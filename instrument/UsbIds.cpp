#include "instrument/UsbIds.hpp"

namespace {
// Placeholder values; keep in step with resources/usb/trel-usb-ids.txt.
constexpr UsbDeviceId kIds[] = {
    {0x1209, 0x7e10, 0},
    {0x1209, 0x7e11, 0},
};
}  // namespace

std::span<const UsbDeviceId> trelUsbDeviceIds() {
    return kIds;
}

int trelUsbInterface(std::uint16_t vendor, std::uint16_t product) {
    for (const auto& id : kIds) {
        if (id.vendor == vendor && id.product == product)
            return id.interfaceNumber;
    }
    return -1;
}
