#pragma once
// The instrument frame's records of units: a connected unit as the instrument reports it, the
// calibration the user keeps for it, and an inventory entry of every unit the program has met (kept
// in the application settings). The instrument frame extends them with what it needs beyond these.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/types/UnitInfo.hpp"

// One entry of a unit's calibration history.
struct UnitCalInfo {
    bool operator==(const UnitCalInfo&) const = default;
    int Type = 0;
    DateTime dateTime{false};
    int Factor = 0;  // hundredths
};

struct ConnectedUnitInfo : UnitInfo {
    bool operator==(const ConnectedUnitInfo&) const = default;

    int FreeMemory = -1;  // percent; negative when not reported
    std::wstring UnitName;
    std::wstring UnitSetupName;
    DateTime UnitSetupDate{false};
    std::optional<UnitInfo> dock;  // the docking station, described like a unit
    std::optional<int> DockPosition;
    std::optional<std::vector<UnitCalInfo>> calibrationHistory;
    std::int64_t DiffRTC = 0;  // ms, instrument minus computer
};

struct CalInfo {
    bool operator==(const CalInfo&) const = default;
    std::wstring CalCertNumber;
    std::wstring CalibratorSN;
    DateTime CalEndDate{false};
    std::wstring CalReportPath;
    std::wstring CalibratorCalReportPath;
    bool CalEndDateWarningShown = false;
};

struct InventoryUnitInfo : ConnectedUnitInfo {
    InventoryUnitInfo() = default;
    explicit InventoryUnitInfo(const ConnectedUnitInfo& connected) : ConnectedUnitInfo(connected) {}
    bool operator==(const InventoryUnitInfo&) const = default;

    CalInfo calibration;
    DateTime LastSetupDate{false};
    std::wstring LastSetupName;
    DateTime LastApplyDate{false};
    std::wstring LastApplyName;
};
