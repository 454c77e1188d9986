// Opening the link, the device listener and its passes, and the identification of the devices it
// finds: instruments, docking stations and the units seated in them.
#include "core/base/CommException.hpp"
#include "core/base/DiagnosticLog.hpp"
#include "core/base/UserServices.hpp"
#include "instrument/TrelSettings.hpp"
#include "instrument/USBComm2.hpp"

// What the listener keeps for its whole life: its own channel, the reply parser, the working list.
struct USBComm2::ListenerState {
    explicit ListenerState(UsbBackend& backend, std::uint64_t now) : channel(backend), lastPass(now) {}
    UsbChannel channel;
    TrelSettings parser;
    std::vector<InstrumentEntry> previous;
    std::uint64_t lastPass;
};

// Collects the reports of a pass; they reach the registered listener after the list lock is released.
class USBComm2::DeferredListener final : public UsbListenerEvent {
public:
    explicit DeferredListener(USBComm2& link) : link_(link) {}
    void OnDockPowerWarning() override {
        link_.pendingReports_.push_back([](UsbListenerEvent& l) { l.OnDockPowerWarning(); });
    }
    void OnUnitIdentified(std::int32_t type, std::int32_t subType, std::int32_t number, std::int32_t version,
                          std::int32_t build, const std::int64_t* clockOffset, std::int32_t freeMemory,
                          const std::wstring* unitName, const std::wstring* setupName,
                          const DateTime* setupDate, const std::vector<CalibrationRecord>* calibrations,
                          std::int32_t dockNumber, std::int32_t position, std::int32_t dockVersion,
                          std::int32_t dockBuild) override {
        // Copies: the list may change before the report is delivered.
        link_.pendingReports_.push_back(
            [=, offset = *clockOffset, name = *unitName, setup = *setupName, date = *setupDate,
             cal = calibrations ? std::optional(*calibrations) : std::nullopt](UsbListenerEvent& l) {
                l.OnUnitIdentified(type, subType, number, version, build, &offset, freeMemory, &name, &setup,
                                   &date, cal ? &*cal : nullptr, dockNumber, position, dockVersion,
                                   dockBuild);
            });
    }
    void OnUnitRemoved(std::int32_t number) override {
        link_.pendingReports_.push_back([number](UsbListenerEvent& l) { l.OnUnitRemoved(number); });
    }

private:
    USBComm2& link_;
};

namespace {

// The sub-type of a "#7,US" reply, when it holds one.
bool subTypeOf(const std::string& reply, std::int32_t& subType) {
    const auto p = reply.find("#7,US,");
    if (p == std::string::npos || reply.size() - p < 8)
        return false;
    subType = std::atoi(reply.c_str() + p + 6);
    return true;
}

}  // namespace

// Built and destroyed here, where the listener's state is a complete type.
USBComm2::USBComm2(UsbBackend& backend, Clock& clock)
    : backend_(&backend), clock_(&clock), ownChannel_(backend) {}

USBComm2::~USBComm2() {
    close();
}

void USBComm2::open() {
    stopListener();
    {
        std::lock_guard lock(busyLock_);
        busyCount_ = 0;
    }
    if (auto log = commLog())
        log->Close();
    const UsbLinkOptions opts = options();
    if (opts.debugMode) {
        auto log = std::make_shared<DiagnosticLogFile>(false, true);
        log->Open(diagnosticLogPath(kUsbLogName), false);
        setCommLog(std::move(log));
    }
    resetTimeouts();
    if (opts.runListener) {
        listenerThread_ = std::jthread([this](const std::stop_token& stop) { listenerLoop(stop); });
    }
    const std::uint64_t start = clock_->nowMs();
    while (clock_->nowMs() - start < 5000) {
        {
            std::lock_guard lock(listLock_);
            if (!instruments_.empty())
                return;
        }
        if (!opts.runListener)
            listenerIteration();
        sleep(100);
    }
}

void USBComm2::stopListener() {
    if (listenerThread_.joinable()) {
        stopping_ = true;
        listenerThread_.request_stop();
        listenerThread_.join();
        listenerThread_ = std::jthread();
    }
    listenerState_.reset();
}

void USBComm2::listenerLoop(const std::stop_token& stop) {
    while (!stop.stop_requested() && !stopping_) {
        listenerIteration();
        clock_->sleepMs(100, stop);
    }
}

bool USBComm2::listenerIteration() {
    if (!listenerState_)
        listenerState_ = std::make_unique<ListenerState>(*backend_, clock_->nowMs());
    ListenerState& st = *listenerState_;
    {
        std::lock_guard lock(busyLock_);
        if (busyCount_ > 0)
            return false;  // an exchange is under way: leave the devices alone
        passRunning_ = true;
    }
    struct PassEnd {
        USBComm2& link;
        ~PassEnd() {
            std::lock_guard lock(link.busyLock_);
            link.passRunning_ = false;
        }
    } passEnd{*this};

    st.previous.clear();
    std::int32_t count = 0;
    st.channel.countDevices(count);
    const bool periodic = !anyUnitConnected() && clock_->nowMs() - st.lastPass > 5000;
    if (static_cast<std::size_t>(count) == instruments_.size() && !periodic)
        return false;

    bool stop = false;
    {
        std::lock_guard lock(listLock_);
        if (static_cast<std::size_t>(count) != instruments_.size()) {
            stop = !rebuildPass(st);
        } else {
            markAllRemoved(instruments_);
            for (auto& entry : instruments_) {
                st.channel.closeDevice(entry.device);
                if (entry.channel)
                    entry.channel->closeDevice(entry.device);
            }
        }
        if (!stop) {
            for (auto& entry : instruments_) {
                if (entry.state != InstrumentEntry::identified && entry.dock)
                    refreshDock(st, entry);
            }
            for (auto& entry : instruments_) {
                if (!entry.channel || !entry.channel->connected)
                    continue;
                if (entry.channel->openDevice(entry.device) != 0 ||
                    entry.channel->selectDevice(entry.device) != 0) {
                    entry.channel->closeDevice(entry.device);
                    entry.channel->connected = false;
                }
            }
        }
    }
    deliverReports();
    if (stop) {
        stopping_ = true;
        return true;
    }
    st.lastPass = clock_->nowMs();
    return true;
}

void USBComm2::deliverReports() {
    std::vector<std::function<void(UsbListenerEvent&)>> reports;
    reports.swap(pendingReports_);
    if (reports.empty())
        return;
    // On the main thread, without waiting: the main frame may call back into the link.
    auto box = listenerBox_;
    for (auto& report : reports) {
        userServices()->callOnMainThread([box, report = std::move(report)] {
            if (UsbListenerEvent* listener = box->load())
                report(*listener);
        });
    }
}

bool USBComm2::rebuildPass(ListenerState& st) {
    st.previous = instruments_;
    markAllRemoved(st.previous);
    for (auto& entry : instruments_) {
        st.channel.closeDevice(entry.device);
        if (entry.channel)
            entry.channel->closeDevice(entry.device);
    }
    std::vector<UsbDeviceListEntry> present;
    st.channel.enumerate(present);
    for (const auto& device : present) {
        if (st.channel.openDevice(device) != 0)
            continue;
        if (st.channel.selectDevice(device) != 0) {
            st.channel.closeDevice(device);
            continue;
        }
        st.channel.setTimeout(kTransferTimeout);
        try {
            identifyDevice(st, device);
        } catch (const CommBreakException&) {
            st.channel.closeDevice(device);
            return false;
        } catch (const CommException&) {
            // A device that does not answer properly is reset and tried again at the next pass.
            writeLog(" Failed", 1);
            std::vector<std::uint8_t> ignored;
            st.channel.control(kUsbResetCode, ignored);
            st.channel.closeDevice(device);
            sleep(100);
            continue;
        }
        st.channel.closeDevice(device);
    }

    instruments_ = st.previous;
    DeferredListener reports(*this);
    const bool listening = listenerBox_->load() != nullptr;
    std::vector<InstrumentEntry> kept;
    for (auto& entry : instruments_) {
        if (stopping_)
            return false;
        switch (entry.state) {
            case InstrumentEntry::notSeenAgain:
                if (listening) {
                    if (entry.dock && !entry.dock->docks.empty()) {
                        for (const auto& unit : entry.dock->docks.front().units)
                            notifyUnitRemoved(&reports, unit);
                    } else if (entry.unit) {
                        ownChannel_.closeDeviceNoCase(entry.device);
                        notifyUnitRemoved(&reports, *entry.unit);
                    }
                }
                st.channel.closeDevice(entry.device);
                if (entry.channel) {
                    entry.channel->closeDevice(entry.device);
                    entry.channel.reset();
                }
                if (entry.dock)
                    entry.dock->deleteLock();
                break;
            case InstrumentEntry::identified:
                if (listening) {
                    if (entry.dock && !entry.dock->docks.empty()) {
                        const DockRecord& r = entry.dock->docks.front();
                        for (const auto& unit : r.units)
                            notifyUnitIdentified(&reports, unit, r.dockUnitNumber, r.dockFirmwareVersion,
                                                 r.dockFirmwareBuild);
                    } else if (entry.unit) {
                        notifyUnitIdentified(&reports, *entry.unit, -1, -1, -1);
                    }
                }
                kept.push_back(entry);
                break;
            default:
                kept.push_back(entry);
                break;
        }
    }
    instruments_ = std::move(kept);
    return true;
}

std::string USBComm2::listenerExchange(ListenerState& st, const std::string& command) {
    writeLog(command, 1);
    writeText(&st.channel, command, {});
    std::string reply;
    readText(&st.channel, reply, ";", {});
    writeLog(reply, 0);
    return reply;
}

void USBComm2::identifyDevice(ListenerState& st, const UsbDeviceListEntry& device) {
    const std::string reply = listenerExchange(st, ";#1,U?,N?,S?,W?;");
    if (reply.find("#1,U") == std::string::npos)
        throw CommException(0);
    st.parser.setReply(reply);
    std::int32_t type = 0, subType = 0, number = 0, version = -1, build = -1;
    if (!st.parser.getUnitType(type, subType) || !st.parser.getUnitNumber(number) ||
        !st.parser.getSoftwareVersion(version, build))
        throw CommException(0);
    const std::string us = listenerExchange(st, ";#7,US;");
    if (!subTypeOf(us, subType)) {
        if (us.find("#7,?;") == std::string::npos)
            throw CommException(0);
        subType = 0;
    }
    bool dock = isDockType(type, subType);
    bool sFlag = false;
    if (!dock && !st.parser.getStateFlag(sFlag))
        throw CommException(0);

    auto match = findListEntry(st.previous, number, &dock);
    if (match != st.previous.end()) {
        match->device = device;
        match->state = InstrumentEntry::seenAgain;
        return;
    }
    InstrumentEntry entry;
    entry.device = device;
    if (dock) {
        entry.dock = DockInfo{};
        entry.dock->createLock();
        DockRecord record{0, type, subType, number, version, build, {}};
        if (listenerBox_->load()) {
            DeferredListener reports(*this);
            try {
                queryDockPower(&st.channel, &reports, 0, type, subType, {});
            } catch (const CommException&) {
                // A dock that cannot tell its power is used all the same.
            }
        }
        std::vector<std::int32_t> seats;
        readDockUnitList(&st.channel, 0, seats, {});
        for (std::size_t i = 0; i < seats.size(); ++i) {
            if (seats[i] == 0)
                continue;
            try {
                DockedUnit unit;
                identifyDockedUnit(&st.channel, entry, 0, seats[i], unit, {});
                unit.dockPosition = static_cast<std::int32_t>(i);
                record.units.push_back(unit);
            } catch (const std::exception&) {
                // Tried again at the next refresh of the dock.
            }
        }
        entry.dock->docks.push_back(record);
    } else {
        UsbUnitRecord record;
        record.unitType = type;
        record.unitSubType = subType;
        record.unitNumber = number;
        record.sFlag = sFlag ? 1 : 0;
        record.firmwareVersion = version;
        record.firmwareBuild = build;
        entry.unit = record;
        readUnitDetails(DetailTarget{&st.channel, &entry, -1, number, {}}, *entry.unit);
    }
    st.previous.push_back(entry);
}

void USBComm2::identifyDockedUnit(UsbChannel* channel, const InstrumentEntry& dock, std::int32_t route,
                                  std::int32_t unit, UsbUnitRecord& record, const std::stop_token& brk) {
    const std::uint64_t start = clock_->nowMs();
    std::vector<std::uint8_t> scratch(2048);
    for (;;) {
        bool full = true;
        {
            DockLock lock = dock.dock->lock();
            try {
                full = routedRead(channel, route, unit, scratch.data(), 2048, brk) >= 2048;
            } catch (const std::exception&) {
            }
        }
        if (!full)
            break;
        if (clock_->nowMs() - start > 5000)
            throw CommException(1);
        sleep(100);
    }
    std::string reply;
    sendRoutedText(channel, dock, route, unit, ";#1,U?,N?,S?,W?;", brk);
    readReply(channel, dock, route, unit, reply, ";", brk);
    if (reply.find("#1,U") == std::string::npos)
        throw CommException(0);
    TrelSettings parser;
    parser.setReply(reply);
    std::int32_t type = 0, subType = 0, number = 0, version = -1, build = -1;
    bool sFlag = false;
    if (!parser.getUnitType(type, subType) || !parser.getUnitNumber(number) ||
        !parser.getSoftwareVersion(version, build) || !parser.getStateFlag(sFlag))
        throw CommException(0);
    try {
        std::string us;
        sendRoutedText(channel, dock, route, unit, ";#7,US;", brk);
        readReply(channel, dock, route, unit, us, ";", brk);
        subTypeOf(us, subType);
    } catch (const CommException&) {
    }
    record.unitType = type;
    record.unitSubType = subType;
    record.unitNumber = number;
    record.sFlag = sFlag ? 1 : 0;
    record.firmwareVersion = version;
    record.firmwareBuild = build;
    readUnitDetails(DetailTarget{channel, &dock, route, unit, brk}, record);
}

void USBComm2::refreshDock(ListenerState& st, InstrumentEntry& entry) {
    if (st.channel.openDevice(entry.device) != 0)
        return;
    if (st.channel.selectDevice(entry.device) != 0) {
        st.channel.closeDevice(entry.device);
        return;
    }
    st.channel.setTimeout(kTransferTimeout);
    std::vector<std::int32_t> seats;
    try {
        readDockUnitList(&st.channel, 0, seats, {});
    } catch (const std::exception&) {
        st.channel.closeDevice(entry.device);
        return;
    }
    if (entry.dock->docks.empty()) {
        st.channel.closeDevice(entry.device);
        return;
    }
    DeferredListener reports(*this);
    const bool listening = listenerBox_->load() != nullptr;
    DockRecord& r = entry.dock->docks.front();
    std::vector<DockedUnit> units;
    for (auto& unit : r.units) {
        const auto found = std::find(seats.begin(), seats.end(), unit.unitNumber);
        if (found == seats.end()) {
            if (listening)
                notifyUnitRemoved(&reports, unit);
            continue;
        }
        const auto j = static_cast<std::int32_t>(found - seats.begin());
        if (!unit.dockPosition || *unit.dockPosition != j) {
            unit.dockPosition = j;
            if (listening)
                notifyUnitIdentified(&reports, unit, r.dockUnitNumber, r.dockFirmwareVersion,
                                     r.dockFirmwareBuild);
        }
        units.push_back(unit);
    }
    r.units = std::move(units);
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (seats[i] == 0 || findDockedUnit(r.units, seats[i]) != r.units.end())
            continue;
        try {
            DockedUnit unit;
            identifyDockedUnit(&st.channel, entry, 0, seats[i], unit, {});
            unit.dockPosition = static_cast<std::int32_t>(i);
            r.units.push_back(unit);
            if (listening)
                notifyUnitIdentified(&reports, unit, r.dockUnitNumber, r.dockFirmwareVersion,
                                     r.dockFirmwareBuild);
        } catch (const std::exception&) {
        }
    }
    st.channel.closeDevice(entry.device);
}
