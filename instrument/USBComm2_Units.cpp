// Choosing the unit of the own channel, the busy protocol, the connected marks, the listener's
// registration and the time-out controls.
#include "core/base/CommException.hpp"
#include "instrument/USBComm2.hpp"

void USBComm2::select(const DeviceAddr& addr) {
    const std::int32_t n = addr.deviceNo;
    if (n == 0 || n == directUnitNumber_)
        return;
    ownChannel_.connected = false;
    clearDevices();
    directUnitNumber_ = n;
    if (n <= 0)
        return;
    for (auto& entry : instruments_) {
        const bool match =
            isDock(entry) ? dockHoldsUnit(entry, n, nullptr) : (entry.unit && entry.unit->unitNumber == n);
        if (!match)
            continue;
        if (ownChannel_.openDevice(entry.device) != 0)
            continue;
        if (ownChannel_.selectDevice(entry.device) != 0) {
            ownChannel_.closeDevice(entry.device);
            continue;
        }
        ownChannel_.setTimeout(kTransferTimeout);
        ownChannel_.connected = true;
        return;
    }
}

void USBComm2::markUnitBusy(std::int32_t unitNumber, bool busy, const std::stop_token& brk) {
    if (busy) {
        // Wait until no pass of the listener runs, then keep passes from starting: about 5.1 s at most.
        for (int failed = 0;; ++failed) {
            {
                std::lock_guard lock(busyLock_);
                if (!passRunning_) {
                    ++busyCount_;
                    break;
                }
            }
            if (brk.stop_requested())
                throw CommBreakException();
            if (failed > 50)
                throw CommException(1);
            sleep(100);
        }
    }
    if (unitNumber != 0) {
        for (auto& entry : instruments_) {
            if (isDock(entry)) {
                if (setDockedUnitBusy(entry, unitNumber, busy ? 1 : 0))
                    entry.busy = anyDockedUnitBusy(entry) ? 1 : 0;
            } else if (entry.unit && entry.unit->unitNumber == unitNumber) {
                entry.busy = busy ? 1 : 0;
            }
        }
    }
    if (!busy) {
        std::lock_guard lock(busyLock_);
        if (busyCount_ > 0)
            --busyCount_;
    }
}

void USBComm2::setUnitConnected(std::int32_t unitNumber, std::uint8_t value) {
    for (auto& entry : instruments_) {
        if (isDock(entry)) {
            for (auto& record : entry.dock->docks) {
                auto unit = findDockedUnit(record.units, unitNumber);
                if (unit != record.units.end()) {
                    unit->connected = value;
                    return;
                }
            }
        } else if (entry.unit && entry.unit->unitNumber == unitNumber) {
            entry.unit->connected = value;
            return;
        }
    }
}

void USBComm2::setListener(UsbListenerEvent* listener) {
    std::lock_guard lock(listLock_);
    listenerBox_->store(listener);
    if (!listener)
        return;
    for (const auto& entry : instruments_) {
        if (isDock(entry)) {
            for (const auto& record : entry.dock->docks) {
                for (const auto& unit : record.units)
                    notifyUnitIdentified(listener, unit, record.dockUnitNumber, record.dockFirmwareVersion,
                                         record.dockFirmwareBuild);
            }
        } else if (entry.unit) {
            notifyUnitIdentified(listener, *entry.unit, -1, -1, -1);
        }
    }
}

void USBComm2::resetTimeouts() {
    if (savedReplyTimeout_ == 0) {
        replyTimeout_ = kDefaultReplyTimeout;
    } else if (replyTimeout_ < kDefaultReplyTimeout) {
        replyTimeout_ = kDefaultReplyTimeout;
        savedReplyTimeout_ = 0;
    } else {
        savedReplyTimeout_ = kDefaultReplyTimeout;
    }
    ownChannel_.setTimeout(kTransferTimeout);
}

void USBComm2::setReplyTimeout(std::uint32_t ms) {
    if (ms == 0) {
        if (savedReplyTimeout_ == 0)
            return;
        replyTimeout_ = savedReplyTimeout_;
        savedReplyTimeout_ = 0;
    } else {
        if (ms <= replyTimeout_)
            return;
        savedReplyTimeout_ = replyTimeout_;
        replyTimeout_ = ms;
    }
    reapplyTransferTimeouts();
}

void USBComm2::reapplyTransferTimeouts() {
    ownChannel_.setTimeout(kTransferTimeout);
    for (auto& entry : instruments_) {
        if (entry.channel)
            entry.channel->setTimeout(kTransferTimeout);
    }
}

void USBComm2::setTransferTimeout(bool useLongTimeout, const DeviceAddr* addr) {
    std::int64_t value = useLongTimeout ? std::int64_t{options().usbLongTimeout} * 10'000 : kTransferTimeout;
    if (value < 10'000'000 || value > 1'800'000'000)
        value = 300'000'000;
    auto entry = findEntry(addr ? addr->deviceNo : 0, nullptr);
    if (entry != instruments_.end() && entry->channel)
        entry->channel->setTimeout(static_cast<std::int32_t>(value));
}
