#pragma once
// The program's link to the instruments on USB. It keeps the instrument list (instruments attached
// directly and docking stations with their seated units), one channel for the unit it talks to
// directly (unit number 0) and one channel per list entry, and exchanges texts and byte blocks with
// any unit, directly or routed through its dock ("#@" commands), under reply time-outs and a break.
//
// Threads: exchanges run on the caller's thread. The device listener (which fills the list) and the
// exchanges keep apart through the busy protocol (markUnitBusy): an exchange waits, at most about 5 s,
// until no pass of the listener runs, and no pass starts while an exchange is under way. A dock's lock
// serialises the routed exchanges through that dock. The link's stop flag is one flag that every
// waiter sees: close sets it, so a running exchange ends with CommBreakException, and clears it once
// the listener has been joined.
//
// Every wait goes through the link's Clock.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Logger.hpp"
#include "instrument/Clock.hpp"
#include "instrument/CommBase.hpp"
#include "instrument/UsbBackend.hpp"
#include "instrument/UsbChannel.hpp"
#include "instrument/UsbLinkOptions.hpp"
#include "instrument/UsbListenerEvent.hpp"
#include "instrument/UsbUnitRecords.hpp"

class USBComm2 : public CommBase {
public:
    // The driver's transfer time-out every connected channel gets: 5 s in 100-ns units.
    static constexpr std::int32_t kTransferTimeout = 50'000'000;
    static constexpr std::uint32_t kDefaultReplyTimeout = 3000;
    // Longest time a routed exchange waits for progress, ms.
    static constexpr std::uint64_t kRoutedLimitMs = 5000;

    explicit USBComm2(UsbBackend& backend, Clock& clock = steadyClock());
    ~USBComm2() override;
    USBComm2(const USBComm2&) = delete;
    USBComm2& operator=(const USBComm2&) = delete;

    using CommBase::connect;
    using CommBase::disconnect;
    using CommBase::receive;
    using CommBase::receiveBinary;
    using CommBase::receiveStream;
    using CommBase::send;
    using CommBase::sendBinary;

    // --- the CommBase operations
    void open() override;
    void close() override;
    void select(const DeviceAddr& addr) override;
    void connect(const DeviceAddr& addr, const std::stop_token& brk) override;
    void disconnect(const DeviceAddr& addr) override;
    void send(const DeviceAddr& addr, const std::string& text, const std::stop_token& brk) override;
    void sendBinary(const DeviceAddr& addr, const std::vector<std::uint8_t>& bytes, std::int32_t count,
                    const std::stop_token& brk) override;
    void receive(const DeviceAddr& addr, std::string& reply, const std::string& terminator,
                 const std::stop_token& brk) override;
    void receiveBinary(const DeviceAddr& addr, std::vector<std::uint8_t>& bytes, std::int32_t count,
                       const std::stop_token& brk) override;
    void receiveBinary(const DeviceAddr& addr, PayloadSink& sink, std::int32_t count,
                       const std::stop_token& brk) override;
    void receiveStream(const DeviceAddr& addr, CommBufferFunc& consumer, std::int32_t unused,
                       std::int32_t timeLimitMs, const std::stop_token& brk) override;
    bool beginHold(const DeviceAddr& addr, const std::stop_token& brk) override;
    void endHold(const DeviceAddr& addr) override;
    bool hasUnit(const DeviceAddr& addr) override;
    std::int32_t deviceCount() override;

    // --- time-outs and settings
    void setReplyTimeout(std::uint32_t ms);
    void setTransferTimeout(bool useLongTimeout, const DeviceAddr* addr);
    void setWriteChunkSize(std::uint32_t bytes) { writeChunkSize_ = bytes; }
    void resetTimeouts();
    void setOptions(const UsbLinkOptions& options);
    UsbLinkOptions options() const;
    std::uint32_t replyTimeout() const { return replyTimeout_; }
    std::uint32_t writeChunkSize() const { return writeChunkSize_; }

    // --- units and the list
    void setListener(UsbListenerEvent* listener);
    void setUnitConnected(std::int32_t unitNumber, std::uint8_t value);
    // The busy protocol: throws CommBreakException or CommException 1 (listener not idle in ~5 s).
    void markUnitBusy(std::int32_t unitNumber, bool busy, const std::stop_token& brk);
    bool anyUnitConnected() const;
    // The place of a unit (by serial number and unit type) in the instrument list, a docked unit at its
    // dock's place; -1 when the link does not know it.
    std::int32_t unitIndex(std::int32_t unitType, std::int32_t unitNumber) const;
    void clearDevices() { ownChannel_.closeAll(); }
    std::int32_t directUnitNumber() const { return directUnitNumber_; }
    UsbChannel& ownChannel() { return ownChannel_; }
    // A copy of the list (entries share their channels with the list).
    std::vector<InstrumentEntry> instruments() const;
    // Replaces the list, as a pass of the device listener does.
    void adoptInstruments(std::vector<InstrumentEntry> list);

    // Look-ups over instrument lists; none takes the list lock.
    static bool isDock(const InstrumentEntry& entry) { return entry.dock.has_value(); }
    static bool dockHoldsUnit(const InstrumentEntry& entry, std::int32_t unitNumber, std::int32_t* route);
    static std::vector<InstrumentEntry>::iterator findListEntry(std::vector<InstrumentEntry>& list,
                                                                std::int32_t unitNumber,
                                                                const bool* docksOnly);
    static std::vector<DockedUnit>::iterator findDockedUnit(std::vector<DockedUnit>& units,
                                                            std::int32_t unitNumber);
    static bool anyDockedUnitBusy(const InstrumentEntry& entry);
    static bool isDockType(std::int32_t unitType, std::int32_t unitSubType);
    static bool setDockedUnitBusy(InstrumentEntry& entry, std::int32_t unitNumber, std::uint8_t value);
    static void markAllRemoved(std::vector<InstrumentEntry>& list);
    void setDockLocks(bool create);
    static void notifyUnitIdentified(UsbListenerEvent* listener, const UsbUnitRecord& record,
                                     std::int32_t dockUnitNumber, std::int32_t dockFirmwareVersion,
                                     std::int32_t dockFirmwareBuild);
    static void notifyUnitRemoved(UsbListenerEvent* listener, const UsbUnitRecord& record);

    // --- the communication log (kind 1 "Sending: ", 0 "Received: ", other: as it is)
    void writeLog(const std::string& text, int kind, bool withTime = true, bool withNewline = true);
    // The log the link writes while "DebugMode" is set; null when there is none.
    std::shared_ptr<Logger> commLog() const;
    // Installs the communication log directly (tests; open installs the file log itself).
    void setCommLog(std::shared_ptr<Logger> log);

    // The caller's break or the link's stop.
    bool isBroken(const std::stop_token& brk) const;

    // --- routed exchanges through a dock
    void readReply(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route, std::int32_t unit,
                   std::string& reply, const std::string& terminator, const std::stop_token& brk);
    void readBinary(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route, std::int32_t unit,
                    std::vector<std::uint8_t>& bytes, std::int32_t count, const std::stop_token& brk);
    void readStream(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                    const DeviceAddr& addr, CommBufferFunc& consumer, std::int32_t unused,
                    std::uint32_t timeLimitMs, const std::stop_token& brk);
    void sendRoutedText(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                        std::int32_t unit, const std::string& text, const std::stop_token& brk);
    void sendRoutedBinary(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                          std::int32_t unit, const std::vector<std::uint8_t>& bytes, std::int32_t count,
                          const std::stop_token& brk);
    void queryDockPower(UsbChannel* channel, UsbListenerEvent* listener, std::int32_t route,
                        std::int32_t dockUnitType, std::int32_t dockSubType, const std::stop_token& brk);

    // --- direct exchanges on a channel
    void writeText(UsbChannel* channel, const std::string& text, const std::stop_token& brk);
    void writeBytes(UsbChannel* channel, const std::uint8_t* bytes, std::size_t count,
                    const std::stop_token& brk);
    void readText(UsbChannel* channel, std::string& reply, const std::string& terminator,
                  const std::stop_token& brk);
    void readBytes(UsbChannel* channel, std::vector<std::uint8_t>& bytes, std::int32_t count,
                   const std::stop_token& brk);
    // The same, handing the channel's own bytes to the sink.
    void readBytes(UsbChannel* channel, PayloadSink& sink, std::int32_t count, const std::stop_token& brk);
    void readStreamDirect(UsbChannel* channel, const DeviceAddr& addr, CommBufferFunc& consumer,
                          std::int32_t timeLimitMs, const std::stop_token& brk);

    // --- the routed wire commands
    std::int32_t routedRead(UsbChannel* channel, std::int32_t route, std::int32_t unit, std::uint8_t* buffer,
                            std::int32_t maximum, const std::stop_token& brk);
    std::int32_t routedWriteSpace(UsbChannel* channel, std::int32_t route, std::int32_t unit,
                                  const std::stop_token& brk);
    void routedWriteBlock(UsbChannel* channel, std::int32_t route, std::int32_t unit,
                          const std::uint8_t* bytes, std::int32_t count, const std::stop_token& brk);
    void routedWrite(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route, std::int32_t unit,
                     const std::uint8_t* bytes, std::int32_t count, const std::stop_token& brk);

    // --- unit details (read when a unit is identified)
    // Where a detail command goes: through the dock when the entry is a dock, else directly.
    struct DetailTarget {
        UsbChannel* channel = nullptr;
        const InstrumentEntry* entry = nullptr;
        std::int32_t route = -1;
        std::int32_t unit = 0;
        std::stop_token brk;
    };
    std::string detailExchange(const DetailTarget& t, const std::string& command);
    void readUnitDetails(const DetailTarget& t, UsbUnitRecord& record);
    std::int32_t readFreeMemory(const DetailTarget& t, std::int32_t type, std::int32_t sub,
                                std::int32_t version, std::int32_t build);
    std::int32_t getFreeMemory(std::int32_t type, std::int32_t sub, std::int32_t version, std::int32_t build,
                               std::int32_t unitNumber, const std::stop_token& brk);
    std::wstring readUnitName(const DetailTarget& t, std::int32_t type, std::int32_t sub,
                              std::int32_t version, std::int32_t build);
    void readSetupName(const DetailTarget& t, std::int32_t type, std::int32_t sub, std::int32_t version,
                       std::int32_t build, std::wstring* name, DateTime* date);
    bool readCalibration(const DetailTarget& t, std::int32_t type, std::int32_t sub, std::int32_t version,
                         std::int32_t build, std::vector<CalibrationRecord>& records);
    void readDockUnitList(UsbChannel* channel, std::int32_t route, std::vector<std::int32_t>& units,
                          const std::stop_token& brk);
    void identifyDockedUnit(UsbChannel* channel, const InstrumentEntry& dock, std::int32_t route,
                            std::int32_t unit, UsbUnitRecord& record, const std::stop_token& brk);

    // --- the device listener
    // One round of the listener: a pass when the device count changed or, with no unit connected,
    // every 5 s. True when a pass ran. The listener thread runs it every 100 ms; tests run it directly.
    bool listenerIteration();

    // The entry of a unit (giving it a channel on first use); end when none. Writes the dock route.
    std::vector<InstrumentEntry>::iterator findEntry(std::int32_t unitNumber, std::int32_t* route);
    // Reads and drops what a docked unit still has to send after a connection.
    void drainUnit(const DeviceAddr& addr, const std::stop_token& brk);

    Clock& clock() const { return *clock_; }
    UsbBackend& backend() const { return *backend_; }

private:
    struct ListenerState;
    class DeferredListener;
    void stopListener();
    void listenerLoop(const std::stop_token& stop);
    bool rebuildPass(ListenerState& st);
    std::string listenerExchange(ListenerState& st, const std::string& command);
    void identifyDevice(ListenerState& st, const UsbDeviceListEntry& device);
    void refreshDock(ListenerState& st, InstrumentEntry& entry);
    // Hands the reports of a pass to the registered listener on the main thread, without waiting.
    void deliverReports();

    // The exchange context of an addressed operation.
    struct Target {
        UsbChannel* channel = nullptr;
        const InstrumentEntry* entry = nullptr;
        std::int32_t route = -1;
        std::int32_t unit = 0;
    };
    // Marks the unit busy and resolves its channel and route; throws with the busy mark removed.
    Target beginExchange(const DeviceAddr& addr, int codeWhenUnknown);
    // Runs one addressed exchange: the busy mark stays from the start to the end, on every path (a
    // hold of the unit by this thread stands for it).
    template <class Body>
    void exchange(const DeviceAddr& addr, int codeWhenUnknown, Body&& body);
    // Whether this thread holds the unit (beginHold).
    bool holding(const DeviceAddr& addr) const;
    // Waits until the channel's receive buffer holds `count` bytes: CommException 1 when none come
    // for the reply time-out.
    void awaitBytes(UsbChannel* channel, std::size_t count, const std::stop_token& brk);
    void reapplyTransferTimeouts();
    void sleep(std::uint64_t ms) { clock_->sleepMs(ms); }

    UsbBackend* backend_;
    Clock* clock_;
    mutable std::mutex optionsLock_;
    UsbLinkOptions options_;

    std::atomic<std::uint32_t> replyTimeout_{kDefaultReplyTimeout};
    std::uint32_t savedReplyTimeout_ = 0;
    mutable std::mutex listLock_;  // guards instruments_ against the listener's rebuild
    std::mutex connectLock_;       // held for the whole of connect and of disconnect
    std::atomic<bool> stopping_{false};

    // Busy protocol state: exchanges under way and whether a listener pass runs.
    mutable std::mutex busyLock_;
    int busyCount_ = 0;
    bool passRunning_ = false;

    std::shared_ptr<Logger> commLog_;
    mutable std::mutex commLogLock_;
    UsbChannel ownChannel_;
    std::atomic<std::uint32_t> writeChunkSize_{1};
    // The registered listener, shared with reports on their way to the main thread.
    std::shared_ptr<std::atomic<UsbListenerEvent*>> listenerBox_ =
        std::make_shared<std::atomic<UsbListenerEvent*>>(nullptr);
    std::vector<std::function<void(UsbListenerEvent&)>> pendingReports_;
    std::unique_ptr<ListenerState> listenerState_;
    std::jthread listenerThread_;
    std::atomic<std::int32_t> directUnitNumber_{0};
    std::vector<InstrumentEntry> instruments_;
};
