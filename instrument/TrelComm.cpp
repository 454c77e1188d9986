// TrelComm: construction and destruction, open, close, connect, disconnect, the known units and the log.
#include "instrument/TrelComm.hpp"

#include "core/base/CommException.hpp"
#include "core/base/ExceptionText.hpp"
#include "core/base/ResString.hpp"

namespace {

// Names the device in front of each log line.
class AddrSource : public LogSource {
public:
    explicit AddrSource(const DeviceAddr& addr) : addr_(addr) {}
    std::wstring logSourceText(int sourceKind) const override {
        return addr_.kind == DeviceAddr::kindDevice ? addr_.toString(sourceKind) : std::wstring();
    }

private:
    const DeviceAddr& addr_;
};

// Command and reply texts are the instrument's 8-bit text.
std::wstring widen(const std::string& text) {
    std::wstring out;
    out.reserve(text.size());
    for (unsigned char c : text)
        out.push_back(static_cast<wchar_t>(c));
    return out;
}

}  // namespace

bool BufFunc::operator()(const std::vector<std::uint8_t>& bytes, const DeviceAddr&) {
    text_.append(bytes.begin(), bytes.end());
    return text_.find(';') == std::string::npos;
}

TrelComm::TrelComm(CommParams* params, UsbBackend& backend, Clock& clock)
    : link_(backend, clock), params_(params), clock_(&clock) {
    worker_ = std::jthread([this](const std::stop_token& stop) { workerLoop(stop); });
}

TrelComm::~TrelComm() {
    Close(false);
    // The running command ends through the break; the worker is joined, never abandoned.
    SetBreak();
    worker_.request_stop();
    queueSignal_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

bool TrelComm::isOpen() const {
    return open_;
}

void TrelComm::SetBreak() {
    std::lock_guard lock(breakLock_);
    break_.request_stop();
}

std::stop_token TrelComm::breakToken() const {
    std::lock_guard lock(breakLock_);
    return break_.get_token();
}

std::stop_token TrelComm::effectiveBreak(const std::stop_token& brk) const {
    return brk.stop_possible() ? brk : breakToken();
}

void TrelComm::Open(IAsyncComm* listener, std::uint32_t flags, const std::stop_token&) {
    std::unique_lock lock(openLock_);
    {
        std::lock_guard guard(breakLock_);
        break_ = std::stop_source();
    }
    if (open_) {
        if (flags & kOpenUsb) {
            if (!(flags & kOpenKeepListener))
                listener_ = listener;
            if (listener_)
                listener_.load()->OnStage(stageOpening);
            LogStatus(nullptr, kTextOpening, kTextOk);
            return;
        }
        const std::uint64_t start = clock_->nowMs();
        while (open_ && clock_->nowMs() - start < busyWaitMs)
            clock_->sleepMs(100);
        if (open_) {
            if (flags == 0)
                LogStatus(nullptr, kTextOpening, kTextAccessDenied);
            throw CommException(6);
        }
    }
    openFlags_ = flags;
    if (!(flags & kOpenKeepListener))
        listener_ = listener;
    if (listener_)
        listener_.load()->OnStage(stageOpening);
    {
        std::lock_guard guard(breakLock_);
        break_ = std::stop_source();
    }
    quiet_ = (flags & kOpenQuiet) != 0;
    if (flags & kOpenUsb) {
        try {
            // The link has one way of opening; the second open of the flags is the same here.
            link_.open();
            open_ = true;
            currentLink_ = &link_;
            blockLength_ = params_->blockLength;
            LogStatus(nullptr, kTextOpening, kTextUsb);
            return;
        } catch (const CommException&) {
            if ((flags & 0xFFF) == kOpenUsb) {
                LogStatus(nullptr, kTextOpening, kTextFailed);
                throw;
            }
        }
    }
    throw CommException(12);
}

void TrelComm::Close(bool cancelOnly) {
    std::lock_guard lock(closeLock_);
    if (!(openFlags_ & kOpenKeepListener)) {
        if (cancelOnly && listener_)
            listener_.load()->OnStage(stageCancelling);
        emptyQueue();
    }
    if (cancelOnly)
        return;
    if (currentLink_)
        currentLink_->close();
    open_ = false;
    currentLink_ = nullptr;
    if (!(openFlags_ & kOpenKeepListener))
        listener_ = nullptr;
    LogStatus(nullptr, kTextClosed);
    if (!(openFlags_ & kOpenKeepLog))
        setDefaultLogger(nullptr);
}

void TrelComm::Connect(const std::stop_token& brk, const DeviceAddr* addr) {
    if (listener_)
        listener_.load()->OnStage(stageConnecting);
    try {
        if (currentLink_)
            linkConnect(effectiveBreak(brk), addr);
        LogStatus(addr, kTextConnecting, kTextOk);
    } catch (const CommException& e) {
        LogStatus(addr, kTextConnecting, kTextFailed);
        if (e.code() == 40 && listener_) {
            DeviceAddr copy = addr ? *addr : defaultAddress_;
            if (!copy.isRetried()) {
                bool tryAgain = false;
                if (listener_.load()->OnConnectError(e, &tryAgain)) {
                    if (!tryAgain)
                        throw CommBreakException();
                    copy.setRetried(true);
                    Connect(brk, &copy);
                    return;
                }
            }
        }
        throw;
    }
}

void TrelComm::Disconnect(bool releaseOnly, const DeviceAddr* addr) {
    if (listener_ && !releaseOnly)
        listener_.load()->OnStage(stageDisconnecting);
    if (releaseOnly && addr) {
        // The link keeps no hold of a unit apart from its connection: nothing to release.
        return;
    }
    if (currentLink_)
        linkDisconnect(addr);
    LogStatus(addr, kTextDisconnected);
}

void TrelComm::SetDeviceAddress(const DeviceAddr& addr) {
    defaultAddress_ = addr;
    link_.select(addr);
}

void TrelComm::linkConnect(const std::stop_token& brk, const DeviceAddr* addr) {
    if (addr)
        currentLink_->connect(*addr, brk);
    else
        currentLink_->connect(brk);
}

void TrelComm::linkDisconnect(const DeviceAddr* addr) {
    if (addr)
        currentLink_->disconnect(*addr);
    else
        currentLink_->disconnect();
}

std::uint32_t TrelComm::GetTransferBlockLength(int readMode) const {
    if (readMode == 1 || readMode == 2)
        return 16384;
    if (readMode == 3)
        return CommParams::kLargestBlock;
    return blockLength_;
}

bool TrelComm::IsMeasuring(bool useRetries, const std::stop_token& brk, const DeviceAddr* addr) {
    std::string reply;
    Exchange(";#1,S?;", reply, useRetries, brk, addr);
    return reply.find(",S1") != std::string::npos || reply.find(",S2") != std::string::npos;
}

bool TrelComm::EnsureMeasurementStopped(const std::stop_token& brk, const DeviceAddr* addr) {
    if (!IsMeasuring(true, brk, addr))
        return true;
    if (!listener_ || !listener_.load()->ConfirmStopMeasurement())
        return false;
    do {
        stopMeasurement(brk, addr);
        clock_->sleepMs(1000);
    } while (IsMeasuring(true, brk, addr));
    return true;
}

void TrelComm::RememberUnit(const UnitInfo& unit) {
    std::lock_guard lock(unitsLock_);
    KnownUnit entry{unit, {}};
    for (auto& known : knownUnits_) {
        if (known.unit.unitNumber != unit.unitNumber)
            continue;
        if (known.unit.unitType == unit.unitType && known.unit.unitSubType == unit.unitSubType)
            std::copy(known.block.begin() + 4, known.block.begin() + 12, entry.block.begin() + 4);
        known = entry;
        return;
    }
    knownUnits_.push_back(entry);
    if (knownUnits_.size() > 5)
        knownUnits_.erase(knownUnits_.begin(), knownUnits_.end() - 5);
}

std::vector<TrelComm::KnownUnit> TrelComm::knownUnits() const {
    std::lock_guard lock(unitsLock_);
    return knownUnits_;
}

Logger* TrelComm::GetLogger(const DeviceAddr* addr) const {
    if (addr) {
        std::lock_guard lock(logsLock_);
        auto found = deviceLogs_.find(addr->deviceNo);
        if (found != deviceLogs_.end() && found->second)
            return found->second;
    }
    return defaultLog_;
}

void TrelComm::setDefaultLogger(Logger* log) {
    defaultLog_ = log;
}

void TrelComm::setInstrumentLogger(std::int32_t deviceNo, Logger* log) {
    std::lock_guard lock(logsLock_);
    if (log)
        deviceLogs_[deviceNo] = log;
    else
        deviceLogs_.erase(deviceNo);
}

bool TrelComm::logging(const DeviceAddr* addr) const {
    return !quiet_ && GetLogger(addr) != nullptr;
}

void TrelComm::writeLog(const DeviceAddr* addr, const std::wstring& text) {
    Logger* log = GetLogger(addr);
    if (!log || quiet_)
        return;
    const AddrSource source(addr ? *addr : defaultAddress_);
    log->Log(std::wstring_view(text), true, true, &source, 2);
}

void TrelComm::LogSent(const DeviceAddr* addr, const std::string& text, bool ok) {
    if (!logging(addr))
        return;
    writeLog(addr, L"---> " + widen(text) + L"..." + LoadResString(ok ? kTextOk : kTextFailed));
}

void TrelComm::LogReceived(const DeviceAddr* addr, const std::string& text, bool ok) {
    if (!logging(addr))
        return;
    writeLog(addr, L"<--- " + widen(text) + L"..." + LoadResString(ok ? kTextOk : kTextFailed));
}

void TrelComm::LogSendFailure(const DeviceAddr* addr, const std::string& text, const std::exception& e) {
    if (!logging(addr))
        return;
    writeLog(addr,
             L"---> " + widen(text) + L"..." + LoadResString(kTextFailed) + L" (" + exceptionText(e) + L")");
}

void TrelComm::LogReceiveFailure(const DeviceAddr* addr, const std::string& text, const std::exception& e) {
    if (!logging(addr))
        return;
    writeLog(addr,
             L"<--- " + widen(text) + L"..." + LoadResString(kTextFailed) + L" (" + exceptionText(e) + L")");
}

void TrelComm::LogSentBinary(const DeviceAddr* addr, std::size_t bytes, bool ok) {
    if (!logging(addr))
        return;
    writeLog(addr, L"---> " + LoadResString(kTextSentBinary) + L" (" + std::to_wstring(bytes) + L" " +
                       LoadResString(kTextBytes) + L")..." + LoadResString(ok ? kTextOk : kTextFailed));
}

void TrelComm::LogSentBinaryFailure(const DeviceAddr* addr, std::size_t bytes, const std::exception& e) {
    if (!logging(addr))
        return;
    writeLog(addr, L"---> " + LoadResString(kTextSentBinary) + L" (" + std::to_wstring(bytes) + L" " +
                       LoadResString(kTextBytes) + L")..." + LoadResString(kTextFailed) + L" (" +
                       exceptionText(e) + L")");
}

void TrelComm::LogText(const DeviceAddr* addr, const std::wstring& text) {
    writeLog(addr, text);
}

void TrelComm::LogStatus(const DeviceAddr* addr, unsigned textId, unsigned secondTextId) {
    if (!logging(addr))
        return;
    writeLog(addr, LoadResString(textId) + (secondTextId ? LoadResString(secondTextId) : std::wstring()));
}
