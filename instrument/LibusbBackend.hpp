#pragma once
// The USB backend over libusb-1.0. The instruments' device interface is the interface of a device whose
// vendor and product identifiers are listed in UsbIds; its device path is "usb:<bus>-<ports>" (ports
// joined by "."). Opening without sharing claims the interface; the transfers use the interface's first
// bulk IN and OUT endpoints; the driver's time-out becomes the transfer time-out; a break cancels the
// transfer; control 0x22201D resets the device.
//
// The backend talks to libusb only through LibusbApi, so its logic is tested against a fake.

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "instrument/UsbBackend.hpp"

class LibusbApi {
public:
    enum class Status { completed, timedOut, cancelled, failed };
    struct Device {
        std::uintptr_t id = 0;  // valid until the next call of devices()
        std::uint8_t bus = 0;
        std::vector<std::uint8_t> ports;
        std::uint16_t vendor = 0;
        std::uint16_t product = 0;
    };

    virtual ~LibusbApi() = default;
    // The devices of the machine; false when the list cannot be had.
    virtual bool devices(std::vector<Device>& out) = 0;
    // The first bulk IN and OUT endpoint addresses of an interface of the active configuration.
    virtual bool bulkEndpoints(std::uintptr_t device, int interfaceNumber, std::uint8_t& in,
                               std::uint8_t& out) = 0;
    virtual void* open(std::uintptr_t device) = 0;  // null on failure
    virtual void close(void* handle) = 0;
    virtual bool claimInterface(void* handle, int interfaceNumber) = 0;
    virtual void releaseInterface(void* handle, int interfaceNumber) = 0;
    virtual bool resetDevice(void* handle) = 0;
    // One bulk transfer of `length` bytes (IN when the endpoint's top bit is set), cancelled when `brk`
    // is requested; `timeoutMs` 0 waits without limit.
    virtual Status bulkTransfer(void* handle, std::uint8_t endpoint, std::uint8_t* data, int length,
                                int& transferred, unsigned timeoutMs, std::stop_token brk) = 0;

    // The library itself, in a context of its own; null when it cannot be initialised.
    static std::shared_ptr<LibusbApi> system();
};

class LibusbBackend final : public UsbBackend {
public:
    explicit LibusbBackend(std::shared_ptr<LibusbApi> api = LibusbApi::system());

    bool enumerate(std::vector<std::wstring>& paths) override;
    std::unique_ptr<UsbDeviceHandle> open(const std::wstring& path) override;

    static std::wstring devicePath(const LibusbApi::Device& device);

private:
    class Handle;
    std::shared_ptr<LibusbApi> api_;
    std::mutex apiLock_;  // a device id stays valid only until the next listing
    std::mutex heldLock_;
    std::set<std::wstring> held_;
};
