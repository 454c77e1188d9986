#pragma once
// What the USB link reports to its owner (the main frame): a dock without enough power, a unit that
// arrived or moved in its dock, a unit that left. Called on the link's listener thread.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"

struct CalibrationRecord;

class UsbListenerEvent {
public:
    virtual ~UsbListenerEvent() = default;
    virtual void OnDockPowerWarning() = 0;
    // The dock arguments are all -1 for a directly attached unit, and for a seated unit without a
    // position. `calibrations` is null when the unit reported none.
    virtual void OnUnitIdentified(std::int32_t unitType, std::int32_t unitSubType, std::int32_t unitNumber,
                                  std::int32_t firmwareVersion, std::int32_t firmwareBuild,
                                  const std::int64_t* clockOffset, std::int32_t freeMemory,
                                  const std::wstring* unitName, const std::wstring* setupName,
                                  const DateTime* setupDate,
                                  const std::vector<CalibrationRecord>* calibrations,
                                  std::int32_t dockUnitNumber, std::int32_t dockPosition,
                                  std::int32_t dockFirmwareVersion, std::int32_t dockFirmwareBuild) = 0;
    virtual void OnUnitRemoved(std::int32_t unitNumber) = 0;
};
