#pragma once
// What the USB link knows of each device on USB: an instrument attached directly, or a docking
// station with instruments seated in it.
//
// Copies share an entry's channel and a dock's lock (they are released explicitly: the channel when
// the link drops the entry or closes, the lock by DockInfo::deleteLock).

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "instrument/UsbChannel.hpp"

// One calibration of a unit: kind (0 for the dates of "#7,CT"), local date, value in hundredths.
struct CalibrationRecord {
    std::int32_t kind = 0;
    DateTime date;
    std::int32_t value = 0;
    bool operator==(const CalibrationRecord&) const = default;
};

// What identification learned of one instrument.
struct UsbUnitRecord {
    std::int32_t unitType = 0;
    std::int32_t unitSubType = 0;
    std::int32_t unitNumber = 0;
    std::uint8_t sFlag = 0;
    std::int32_t firmwareVersion = 0;  // major x 100 + minor
    std::int32_t firmwareBuild = 0;
    std::int64_t clockOffset = 0;  // the unit's clock minus the PC's, ms
    std::int32_t freeMemory = -1;  // percent; -1 when not reported
    std::wstring unitName;
    std::wstring setupName;
    DateTime setupDate;
    std::optional<std::vector<CalibrationRecord>> calibrations;
    std::uint8_t connected = 0;
    std::optional<std::int32_t> dockPosition;
};

// A unit seated in a dock.
struct DockedUnit : UsbUnitRecord {
    std::uint8_t busy = 0;
};

struct DockRecord {
    std::int32_t route = 0;
    std::int32_t dockUnitType = 0;
    std::int32_t dockSubType = 0;
    std::int32_t dockUnitNumber = 0;
    std::int32_t dockFirmwareVersion = 0;
    std::int32_t dockFirmwareBuild = 0;
    std::vector<DockedUnit> units;
};

// Holds a dock's lock for a routed exchange; holds nothing when the dock has no lock.
class DockLock {
public:
    DockLock() = default;
    explicit DockLock(std::shared_ptr<std::recursive_mutex> mutex);
    ~DockLock() { unlock(); }
    DockLock(const DockLock&) = delete;
    DockLock& operator=(const DockLock&) = delete;
    void unlock();

private:
    std::shared_ptr<std::recursive_mutex> mutex_;
};

struct DockInfo {
    std::vector<DockRecord> docks;
    std::shared_ptr<std::recursive_mutex> lockObject;  // serialises the routed exchanges through the dock

    void createLock();
    void deleteLock() { lockObject.reset(); }
    // Enters the dock's lock until the returned guard is unlocked or destroyed.
    [[nodiscard]] DockLock lock() const { return DockLock(lockObject); }
};

// One USB device of the instruments' interface class.
struct InstrumentEntry {
    // The listener's mark during a pass.
    enum State : std::uint32_t { identified = 0, seenAgain = 1, notSeenAgain = 2 };

    UsbDeviceListEntry device;
    std::uint32_t state = identified;
    std::shared_ptr<UsbChannel> channel;  // created on first use
    std::uint8_t busy = 0;
    std::optional<UsbUnitRecord> unit;  // an instrument
    std::optional<DockInfo> dock;       // a docking station
};
