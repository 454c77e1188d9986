#pragma once
// The main options the USB link reads. The owner sets them on the link; the link reads them where it
// needs them, so a change applies to the next open or exchange.

#include <cstdint>

struct UsbLinkOptions {
    bool debugMode = false;         // "DebugMode": write the communication log "usb_comm.log"
    std::uint32_t sendBinMode = 0;  // "USBComm2_sendBinMode": piece size of binary writes; 0 = the link's own
    std::int32_t usbLongTimeout = 0;  // "USBLongTimeout": the long transfer time-out, ms
    bool runListener = true;          // open starts the device listener's thread (tests run its passes)
};
