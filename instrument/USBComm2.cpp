// The link object: construction, closing, connecting units to channels, the look-up of a unit's entry
// and the draining of a docked unit after connection.
#include "instrument/USBComm2.hpp"

#include "core/base/CommException.hpp"

void USBComm2::setOptions(const UsbLinkOptions& options) {
    std::lock_guard lock(optionsLock_);
    options_ = options;
}

UsbLinkOptions USBComm2::options() const {
    std::lock_guard lock(optionsLock_);
    return options_;
}

std::vector<InstrumentEntry> USBComm2::instruments() const {
    std::lock_guard lock(listLock_);
    return instruments_;
}

void USBComm2::adoptInstruments(std::vector<InstrumentEntry> list) {
    std::lock_guard lock(listLock_);
    instruments_ = std::move(list);
    setDockLocks(true);
}

std::vector<InstrumentEntry>::iterator USBComm2::findEntry(std::int32_t n, std::int32_t* route) {
    for (auto it = instruments_.begin(); it != instruments_.end(); ++it) {
        const bool match =
            isDock(*it) ? dockHoldsUnit(*it, n, route) : (it->unit && it->unit->unitNumber == n);
        if (match) {
            if (!it->channel)
                it->channel = std::make_shared<UsbChannel>(*backend_);
            return it;
        }
    }
    return instruments_.end();
}

void USBComm2::connect(const DeviceAddr& addr, const std::stop_token& brk) {
    std::lock_guard lock(connectLock_);
    const std::int32_t n = addr.deviceNo;
    markUnitBusy(n, true, {});
    bool released = false;
    auto release = [&] {
        if (!released) {
            released = true;
            markUnitBusy(n, false, {});
        }
    };
    try {
        UsbChannel* channel = &ownChannel_;
        std::vector<InstrumentEntry>::iterator entry = instruments_.end();
        if (n != 0) {
            entry = findEntry(addr.deviceNo, nullptr);
            if (entry == instruments_.end())
                throw CommException(8);
            channel = entry->channel.get();
        }
        std::int32_t count = 0;
        channel->countDevices(count);
        if (count == 0)
            throw CommException(8);

        if (channel->connected) {
            release();
            if (n != 0) {
                setUnitConnected(n, 1);
                drainUnit(addr, brk);
            }
            return;
        }
        if (n != 0)
            channel->closeDevice(entry->device);
        else
            clearDevices();
        std::vector<UsbDeviceListEntry> present;
        channel->enumerate(present);

        if (n != 0) {
            if (channel->openDevice(entry->device) != 0 || channel->selectDevice(entry->device) != 0) {
                channel->closeDevice(entry->device);
                throw CommException(8);
            }
            channel->setTimeout(kTransferTimeout);
            channel->connected = true;
            release();
            setUnitConnected(n, 1);
            drainUnit(addr, brk);
            return;
        }
        // The first present device that no other channel holds.
        for (const auto& device : present) {
            if (channel->openDevice(device) != 0)
                continue;
            if (channel->selectDevice(device) != 0) {
                channel->closeDevice(device);
                continue;
            }
            channel->setTimeout(kTransferTimeout);
            channel->connected = true;
            release();
            return;
        }
        throw CommException(8);
    } catch (...) {
        release();
        throw;
    }
}

void USBComm2::disconnect(const DeviceAddr& addr) {
    std::lock_guard lock(connectLock_);
    const std::int32_t n = addr.deviceNo;
    if (n == 0) {
        ownChannel_.clearRx();
        clearDevices();
        ownChannel_.connected = false;
        directUnitNumber_ = 0;
        return;
    }
    std::int32_t route = -1;
    auto entry = findEntry(addr.deviceNo, &route);
    if (entry != instruments_.end()) {
        // A dock stays open while another of its units uses it.
        if (route != -1 && anyDockedUnitBusy(*entry))
            return setUnitConnected(n, 0);
        if (entry->channel) {
            entry->channel->clearRx();
            entry->channel->closeDevice(entry->device);
            entry->channel->connected = false;
        }
    }
    setUnitConnected(n, 0);
}

void USBComm2::drainUnit(const DeviceAddr& addr, const std::stop_token& brk) {
    try {
        std::int32_t route = -1;
        auto entry = findEntry(addr.deviceNo, &route);
        if (entry == instruments_.end() || route == -1 || !entry->channel)
            return;
        const std::uint64_t start = clock_->nowMs();
        std::vector<std::uint8_t> scratch(2048);
        for (;;) {
            bool full = true;
            {
                DockLock dockLock = entry->dock->lock();
                try {
                    full = routedRead(entry->channel.get(), route, addr.deviceNo, scratch.data(), 2048,
                                      brk) >= 2048;
                } catch (...) {
                    // A failing read counts as one more try.
                }
            }
            if (!full)
                return;
            if (clock_->nowMs() - start > 5000)
                return;
            sleep(100);
        }
    } catch (...) {
        // Draining never fails the connection.
    }
}

void USBComm2::close() {
    {
        std::lock_guard lock(busyLock_);
        busyCount_ = 0;
    }
    sleep(100);
    // One stop flag that every waiter sees: the listener and the exchanges under way end; the
    // listener thread is joined, never abandoned.
    stopping_ = true;
    stopListener();
    disconnect(ownUnitAddr());
    clearDevices();
    writeChunkSize_ = 1;
    {
        std::lock_guard lock(listLock_);
        for (auto& entry : instruments_) {
            if (!entry.channel)
                continue;
            entry.channel->closeDevice(entry.device);
            entry.channel->connected = false;
            entry.channel.reset();
        }
        setDockLocks(false);
        instruments_.clear();
    }
    if (auto log = commLog())
        log->Close();
    stopping_ = false;
}

bool USBComm2::hasUnit(const DeviceAddr& addr) {
    for (const auto& entry : instruments_) {
        if (isDock(entry) ? dockHoldsUnit(entry, addr.deviceNo, nullptr)
                          : (entry.unit && entry.unit->unitNumber == addr.deviceNo))
            return true;
    }
    return false;
}

std::int32_t USBComm2::deviceCount() {
    std::int32_t count = 0;
    ownChannel_.countDevices(count);
    return count;
}

bool USBComm2::isBroken(const std::stop_token& brk) const {
    return brk.stop_requested() || stopping_.load();
}

std::shared_ptr<Logger> USBComm2::commLog() const {
    std::lock_guard lock(commLogLock_);
    return commLog_;
}

void USBComm2::setCommLog(std::shared_ptr<Logger> log) {
    std::lock_guard lock(commLogLock_);
    commLog_ = std::move(log);
}

void USBComm2::writeLog(const std::string& text, int kind, bool withTime, bool withNewline) {
    auto log = commLog();
    if (!log)
        return;
    std::wstring line = kind == 1 ? L"Sending: " : kind == 0 ? L"Received: " : L"";
    // The bytes are the instrument's 8-bit text; the log makes whatever is not plain text harmless.
    for (unsigned char c : text)
        line.push_back(static_cast<wchar_t>(c));
    log->Log(std::wstring_view(line), withTime, withNewline);
}
