#pragma once
// One channel to the instruments' USB devices: finds the present device interfaces, opens devices by
// path, moves bytes with transfers that a break can end, and keeps the bytes of the last read in a
// receive buffer for the link's text and byte readers.
//
// A plain object without a lock: callers serialise the use of each channel. Every failure is a result
// code (0 success, 1 system failure or break, 3 bad argument or short write, 4 device not open,
// 5 no device selected or not found).

#include <cstdint>
#include <memory>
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

    int read(std::vector<std::uint8_t>& out, std::stop_token brk = {});
    int write(const std::vector<std::uint8_t>& data, std::stop_token brk = {});
    int write(const std::uint8_t* data, std::size_t size, std::stop_token brk = {});
    int setTimeout(std::int32_t hundredNs);
    int control(std::uint32_t code, std::vector<std::uint8_t>& out);

    // The receive buffer. fill never fails: a broken, failed or timed-out read leaves it empty.
    void fill(std::stop_token brk = {});
    void fillIfEmpty(std::stop_token brk = {});
    bool readByte(std::uint8_t& byte, std::stop_token brk = {});
    std::int32_t available() const { return static_cast<std::int32_t>(rxBuffer_.size() - rxPos_); }
    bool hasData() const { return rxPos_ < rxBuffer_.size(); }
    void takeBytes(std::vector<std::uint8_t>& out, std::uint32_t n);
    // With the receive buffer empty: reads straight into `out` until it holds `count` bytes or the
    // read ends; bytes beyond `count` stay in the receive buffer. True when bytes came. A failed read
    // leaves `out` as it was.
    bool readInto(std::vector<std::uint8_t>& out, std::size_t count, std::stop_token brk = {});
    void clearRx();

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
    std::vector<std::uint8_t> rxBuffer_;
    std::uint32_t rxPos_ = 0;
};

// Paths compared as the device layer does: exactly, or ignoring letter case.
bool usbPathEqualNoCase(const std::wstring& a, const std::wstring& b);
