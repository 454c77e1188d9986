#pragma once
// The simulator's USB backend: a bus of simulated devices that can be plugged and unplugged. It
// behaves as our reading of the instruments' driver: a device is opened by one holder at a time; a
// read transfer returns at once with what the device has ready, up to 4096 bytes (nothing when
// nothing waits), except on a hung device, where it waits for the transfer time-out or a break;
// writes of more than 4096 bytes are refused; control 0x22201D resets the device. Time is the
// given clock's, so tests run in virtual time. Safe to use from several threads.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "instrument/Clock.hpp"
#include "instrument/UsbBackend.hpp"
#include "tools/trelsim/SimDevice.hpp"

class SimInstrument;

class SimBackend final : public UsbBackend {
public:
    explicit SimBackend(Clock& clock) : clock_(&clock) {}
    ~SimBackend() override;

    // Plugs a device in; returns its device path ("usb:SIM-1", "usb:SIM-2" ... in plugging order).
    std::wstring plug(std::shared_ptr<SimDevice> device);
    // Unplugs it: it leaves the enumeration and its open handles fail every transfer.
    void unplug(const std::shared_ptr<SimDevice>& device);
    // The enumeration fails after this many interfaces (-1: never).
    int failEnumerationAfter = -1;

    bool enumerate(std::vector<std::wstring>& paths) override;
    std::unique_ptr<UsbDeviceHandle> open(const std::wstring& path) override;

    // The transfer time-out last set on a device's handle, in 100-ns units (0 when never set).
    std::int32_t transferTimeout(const std::shared_ptr<SimDevice>& device) const;
    bool isHeld(const std::shared_ptr<SimDevice>& device) const;
    Clock& clock() const { return *clock_; }

    // The lock every transfer takes; tests hold it to change a device while other threads use it.
    std::recursive_mutex& mutex() const { return mutex_; }

private:
    class Handle;
    struct Slot {
        std::wstring path;
        std::shared_ptr<SimDevice> device;
        SimInstrument* instrument = nullptr;  // the device when it is an instrument (it can unplug itself)
        bool plugged = true;
        bool held = false;
        std::int32_t timeout = 0;
    };
    Slot* findSlot(const std::shared_ptr<SimDevice>& device) const;
    bool gone(const Slot& slot) const;

    Clock* clock_;
    mutable std::recursive_mutex mutex_;
    std::vector<std::unique_ptr<Slot>> slots_;
    int nextNumber_ = 1;
};
