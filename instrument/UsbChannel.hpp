#pragma once
// One channel to the instruments' USB devices: finds the present device interfaces, opens devices by
// path, moves bytes with transfers that a break can end, and keeps the bytes of the last read in a
// receive buffer for the link's text and byte readers.
//
// A plain object without a lock: callers serialise the use of each channel. Every failure is a result
// code (0 success, 1 system failure or break, 3 bad argument or short write, 4 device not open,
// 5 no device selected or not found).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "instrument/UsbBackend.hpp"

// One enumerated device interface.
struct UsbDeviceListEntry {
    std::int32_t index = 0;   // 1-based position in the enumeration
    std::wstring devicePath;  // at most kMaxPath characters
    static constexpr std::size_t kMaxPath = 255;
};

// One device that a channel has opened or tried to open.
struct UsbDeviceRecord {
    std::int32_t index = 0;
    std::wstring devicePath;
    std::unique_ptr<UsbDeviceHandle> handle;
    bool isOpen() const { return handle != nullptr; }
};

class UsbChannel {
public:
    explicit UsbChannel(UsbBackend& backend) : backend_(&backend) {}
    ~UsbChannel() { closeAll(); }
    UsbChannel(const UsbChannel&) = delete;
    UsbChannel& operator=(const UsbChannel&) = delete;

    int enumerate(std::vector<UsbDeviceListEntry>& list);
    int countDevices(std::int32_t& count);
    int openDevice(const UsbDeviceListEntry& device);
    int selectDevice(const UsbDeviceListEntry& device);
    int closeDevice(const UsbDeviceListEntry& device);
    int closeDeviceNoCase(const UsbDeviceListEntry& device);
    void closeAll();

    int read(std::vector<std::uint8_t>& out, const std::stop_token& brk = {});
    int write(const std::vector<std::uint8_t>& data, const std::stop_token& brk = {});
    int write(const std::uint8_t* data, std::size_t size, const std::stop_token& brk = {});
    int setTimeout(std::int32_t hundredNs);
    int control(std::uint32_t code, std::vector<std::uint8_t>& out);

    // The receive buffer. fill never fails: a broken, failed or timed-out read leaves it empty.
    void fill(const std::stop_token& brk = {});
    void fillIfEmpty(const std::stop_token& brk = {});
    bool readByte(std::uint8_t& byte, const std::stop_token& brk = {});
    std::int32_t available() const { return static_cast<std::int32_t>(rxEnd_ - rxPos_); }
    bool hasData() const { return rxPos_ < rxEnd_; }
    void takeBytes(std::vector<std::uint8_t>& out, std::uint32_t n);
    void clearRx();
    // Reads on into the receive buffer, after the bytes not yet taken; true when bytes came. A failed
    // read adds nothing. The buffer's storage is kept between reads, so a steady stream of replies
    // costs no allocation.
    bool fillMore(const std::stop_token& brk = {});
    // The received bytes not yet taken (valid until the next read or clear), and taking them.
    std::span<const std::uint8_t> unread() const { return {rxBuffer_.data() + rxPos_, rxEnd_ - rxPos_}; }
    void skip(std::size_t n) { rxPos_ += std::min(n, rxEnd_ - rxPos_); }

    // Set and cleared by the link's connect and disconnect and by the device listener.
    bool connected = false;

    const std::vector<UsbDeviceRecord>& devices() const { return devices_; }
    bool selected() const { return selected_; }

private:
    // 0 when the transfer operations may use the current record, else their result code.
    int checkCurrent() const;
    static void closeRecord(UsbDeviceRecord& record) { record.handle.reset(); }

    UsbBackend* backend_;
    std::vector<UsbDeviceRecord> devices_;
    std::size_t current_ = 0;  // index into devices_; devices_.size() when unset
    bool selected_ = false;
    std::vector<std::uint8_t> rxBuffer_;  // storage; the received bytes are [rxPos_, rxEnd_)
    std::size_t rxPos_ = 0;
    std::size_t rxEnd_ = 0;
};

// Paths compared as the device layer does: exactly, or ignoring letter case.
bool usbPathEqualNoCase(const std::wstring& a, const std::wstring& b);
