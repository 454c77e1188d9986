#pragma once
// The operating system's side of the instruments' USB device interface, as the channel needs it:
// enumerating the present device interfaces, opening one without sharing, bulk transfers that a
// break cancels, the driver's transfer time-out and its control requests. Two implementations: libusb
// (LibusbBackend) and the instrument simulator (tools/trelsim).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

// How one transfer ended.
enum class UsbIo {
    done,    // moved the bytes reported (a read: possibly fewer than asked, none when the driver's time-out
             // passed)
    failed,  // the device failed the transfer or is gone
    crc,     // the transfer completed with a CRC error; its bytes are lost
    broken,  // the break was requested before the transfer ended; the transfer was cancelled
};

// Control codes of the instruments' driver.
inline constexpr std::uint32_t kUsbSetTimeoutCode = 0x222054;
inline constexpr std::uint32_t kUsbReservedCode = 0x222058;
inline constexpr std::uint32_t kUsbResetCode = 0x22201D;
inline constexpr std::size_t kUsbTransferSize = 4096;

// One opened device. Closing is destroying the handle.
class UsbDeviceHandle {
public:
    virtual ~UsbDeviceHandle() = default;
    // One IN transfer into `buffer` (at most its size); `got` is what came.
    virtual UsbIo read(std::span<std::uint8_t> buffer, std::size_t& got, const std::stop_token& brk) = 0;
    // One OUT transfer of `data`; `written` is what went.
    virtual UsbIo write(std::span<const std::uint8_t> data, std::size_t& written,
                        const std::stop_token& brk) = 0;
    // The driver's transfer time-out in 100-ns units; false when the driver refused it.
    virtual bool setTimeout(std::int32_t hundredNs) = 0;
    // A control request without input; `out` receives what the driver returned (at most 4096 bytes).
    virtual bool control(std::uint32_t code, std::vector<std::uint8_t>& out) = 0;
};

class UsbBackend {
public:
    virtual ~UsbBackend() = default;
    // Appends the device paths of the present device interfaces, in enumeration order. False when the
    // enumeration failed; the paths found before the failure stay appended.
    virtual bool enumerate(std::vector<std::wstring>& paths) = 0;
    // Opens the device with this exact path without sharing; null when it is not present, is held
    // open by anyone (this or another channel) or cannot be opened.
    virtual std::unique_ptr<UsbDeviceHandle> open(const std::wstring& path) = 0;
};
