// Look-ups over the instrument list, the dock test, the dock locks and the listener reports.
#include "core/types/UnitInfo.hpp"
#include "instrument/USBComm2.hpp"

DockLock::DockLock(std::shared_ptr<std::recursive_mutex> mutex) : mutex_(std::move(mutex)) {
    if (mutex_)
        mutex_->lock();
}

void DockLock::unlock() {
    if (mutex_) {
        mutex_->unlock();
        mutex_.reset();
    }
}

void DockInfo::createLock() {
    if (!lockObject)
        lockObject = std::make_shared<std::recursive_mutex>();
}

bool USBComm2::dockHoldsUnit(const InstrumentEntry& entry, std::int32_t unitNumber, std::int32_t* route) {
    if (!entry.dock)
        return false;
    for (const auto& record : entry.dock->docks) {
        for (const auto& unit : record.units) {
            if (unit.unitNumber == unitNumber) {
                if (route)
                    *route = record.route;
                return true;
            }
        }
    }
    return false;
}

std::vector<InstrumentEntry>::iterator USBComm2::findListEntry(std::vector<InstrumentEntry>& list,
                                                               std::int32_t unitNumber,
                                                               const bool* docksOnly) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (docksOnly && isDock(*it) != *docksOnly)
            continue;
        if (isDock(*it)) {
            if (!it->dock->docks.empty() && it->dock->docks.front().dockUnitNumber == unitNumber)
                return it;
        } else if (it->unit && it->unit->unitNumber == unitNumber) {
            return it;
        }
    }
    return list.end();
}

std::vector<DockedUnit>::iterator USBComm2::findDockedUnit(std::vector<DockedUnit>& units,
                                                           std::int32_t unitNumber) {
    for (auto it = units.begin(); it != units.end(); ++it) {
        if (it->unitNumber == unitNumber)
            return it;
    }
    return units.end();
}

bool USBComm2::anyDockedUnitBusy(const InstrumentEntry& entry) {
    if (!entry.dock)
        return false;
    for (const auto& record : entry.dock->docks) {
        for (const auto& unit : record.units) {
            if (unit.busy)
                return true;
        }
    }
    return false;
}

std::int32_t USBComm2::unitIndex(std::int32_t unitType, std::int32_t unitNumber) const {
    std::lock_guard lock(listLock_);
    for (std::size_t i = 0; i < instruments_.size(); ++i) {
        const InstrumentEntry& entry = instruments_[i];
        if (isDock(entry)) {
            for (const auto& record : entry.dock->docks) {
                for (const auto& unit : record.units) {
                    if (unit.unitNumber == unitNumber && unit.unitType == unitType)
                        return static_cast<std::int32_t>(i);
                }
            }
        } else if (entry.unit && entry.unit->unitNumber == unitNumber && entry.unit->unitType == unitType) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

bool USBComm2::anyUnitConnected() const {
    for (const auto& entry : instruments_) {
        if (isDock(entry)) {
            for (const auto& record : entry.dock->docks) {
                for (const auto& unit : record.units) {
                    if (unit.connected)
                        return true;
                }
            }
        } else if (entry.unit && entry.unit->connected) {
            return true;
        }
    }
    return false;
}

bool USBComm2::isDockType(std::int32_t unitType, std::int32_t unitSubType) {
    UnitInfo unit;
    unit.unitType = unitType;
    unit.unitSubType = unitSubType;
    return unit.isM24() && (unitSubType == 4 || unitSubType == 3 || unitSubType == 10 || unitSubType == 11);
}

bool USBComm2::setDockedUnitBusy(InstrumentEntry& entry, std::int32_t unitNumber, std::uint8_t value) {
    if (!entry.dock)
        return false;
    for (auto& record : entry.dock->docks) {
        auto unit = findDockedUnit(record.units, unitNumber);
        if (unit != record.units.end()) {
            unit->busy = value;
            return true;
        }
    }
    return false;
}

void USBComm2::markAllRemoved(std::vector<InstrumentEntry>& list) {
    for (auto& entry : list)
        entry.state = InstrumentEntry::notSeenAgain;
}

void USBComm2::setDockLocks(bool create) {
    for (auto& entry : instruments_) {
        if (!entry.dock)
            continue;
        try {
            if (create)
                entry.dock->createLock();
            else
                entry.dock->deleteLock();
        } catch (const std::exception&) {
            // One dock without a lock does not stop the others.
        }
    }
}

void USBComm2::notifyUnitIdentified(UsbListenerEvent* listener, const UsbUnitRecord& record,
                                    std::int32_t dockUnitNumber, std::int32_t dockFirmwareVersion,
                                    std::int32_t dockFirmwareBuild) {
    if (!listener)
        return;
    const std::int64_t clockOffset = record.clockOffset;
    const DateTime setupDate = record.setupDate;
    const bool docked = dockUnitNumber != -1 && record.dockPosition.has_value();
    listener->OnUnitIdentified(record.unitType, record.unitSubType, record.unitNumber, record.firmwareVersion,
                               record.firmwareBuild, &clockOffset, record.freeMemory, &record.unitName,
                               &record.setupName, &setupDate,
                               record.calibrations ? &*record.calibrations : nullptr,
                               docked ? dockUnitNumber : -1, docked ? *record.dockPosition : -1,
                               docked ? dockFirmwareVersion : -1, docked ? dockFirmwareBuild : -1);
}

void USBComm2::notifyUnitRemoved(UsbListenerEvent* listener, const UsbUnitRecord& record) {
    if (listener)
        listener->OnUnitRemoved(record.unitNumber);
}
