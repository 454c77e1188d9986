// Text replies, counted blocks and byte streams read from a docked unit through its dock, the routed
// sends, and the dock's external-power query.
#include <charconv>

#include "core/base/CommException.hpp"
#include "core/types/UnitInfo.hpp"
#include "instrument/USBComm2.hpp"

void USBComm2::readReply(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                         std::int32_t unit, std::string& reply, const std::string& terminator,
                         const std::stop_token& brk) {
    const std::uint64_t start = clock_->nowMs();
    reply.clear();
    for (;;) {
        if (isBroken(brk))
            throw CommBreakException();
        {
            DockLock dockLock = entry.dock ? entry.dock->lock() : DockLock();
            for (;;) {
                std::uint8_t byte = 0;
                if (routedRead(channel, route, unit, &byte, 1, brk) < 1)
                    break;
                reply.push_back(static_cast<char>(byte));
                if (reply.find(terminator) != std::string::npos) {
                    dockLock.unlock();
                    writeLog(reply, 0);
                    return;
                }
            }
        }
        // Counted from the start of the reply, not from its last byte.
        if (clock_->nowMs() - start > kRoutedLimitMs) {
            writeLog(reply + " timed out", 0);
            throw CommException(1);
        }
        sleep(10);
    }
}

void USBComm2::readBinary(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                          std::int32_t unit, std::vector<std::uint8_t>& bytes, std::int32_t count,
                          const std::stop_token& brk) {
    std::uint64_t start = clock_->nowMs();
    std::int32_t received = 0;
    bytes.assign(static_cast<std::size_t>(std::max(count, 0)), 0);
    for (;;) {
        if (isBroken(brk))
            throw CommBreakException();
        if (clock_->nowMs() - start > kRoutedLimitMs) {
            writeLog("Binary " + std::to_string(received) + " bytes, timed out", 0);
            bytes.resize(static_cast<std::size_t>(received));
            throw CommException(1);
        }
        DockLock dockLock = entry.dock ? entry.dock->lock() : DockLock();
        const std::int32_t piece = std::min<std::int32_t>(kUsbTransferSize, count - received);
        const std::int32_t got =
            piece > 0 ? routedRead(channel, route, unit, bytes.data() + received, piece, brk) : 0;
        if (got <= 0 && received < count) {
            dockLock.unlock();
            sleep(10);
            continue;
        }
        // Each piece restarts the limit: a slow unit that keeps sending completes.
        received += got;
        start = clock_->nowMs();
        if (received >= count) {
            writeLog("Binary " + std::to_string(count) + " bytes", 0);
            return;
        }
    }
}

void USBComm2::readStream(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                          const DeviceAddr& addr, CommBufferFunc& consumer, std::int32_t,
                          std::uint32_t timeLimitMs, const std::stop_token& brk) {
    const std::uint64_t start = clock_->nowMs();
    for (;;) {
        if (isBroken(brk))
            throw CommBreakException();
        if (timeLimitMs != 0xFFFFFFFFu && clock_->nowMs() - start > timeLimitMs)
            return;
        {
            DockLock dockLock = entry.dock ? entry.dock->lock() : DockLock();
            for (;;) {
                std::uint8_t byte = 0;
                if (routedRead(channel, route, addr.deviceNo, &byte, 1, brk) < 1)
                    break;
                if (!consumer(std::vector<std::uint8_t>{byte}, addr)) {
                    writeLog("Binary 1 bytes", 0);
                    return;
                }
            }
        }
        sleep(100);
    }
}

void USBComm2::sendRoutedText(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                              std::int32_t unit, const std::string& text, const std::stop_token& brk) {
    writeLog(text, 1);
    routedWrite(channel, entry, route, unit, reinterpret_cast<const std::uint8_t*>(text.data()),
                static_cast<std::int32_t>(text.size()), brk);
}

void USBComm2::sendRoutedBinary(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                                std::int32_t unit, const std::vector<std::uint8_t>& bytes, std::int32_t count,
                                const std::stop_token& brk) {
    writeLog("Binary " + std::to_string(bytes.size()) + " bytes", 1);
    count = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(bytes.size()));
    routedWrite(channel, entry, route, unit, bytes.data(), count, brk);
}

void USBComm2::queryDockPower(UsbChannel* channel, UsbListenerEvent* listener, std::int32_t route,
                              std::int32_t dockUnitType, std::int32_t dockSubType,
                              const std::stop_token& brk) {
    const std::string query = "#@" + std::to_string(route) + ",7,EV;";
    writeLog(query, 1);
    writeText(channel, query, brk);
    std::string reply;
    readText(channel, reply, ";", brk);
    writeLog(reply, 0);
    const std::string head = "#7,EV,";
    const auto p = reply.find(head);
    if (p == std::string::npos)
        throw CommException(14);
    // The value runs to the reply's closing ";". A value that is no number reads as 0 (and warns):
    // a dock that cannot tell its power is treated as one without enough.
    std::uint32_t value = 0;
    const std::size_t from = p + head.size();
    if (reply.size() > from + 1)
        std::from_chars(reply.data() + from, reply.data() + reply.size() - 1, value);
    UnitInfo dock;
    dock.unitType = dockUnitType;
    dock.unitSubType = dockSubType;
    if (dock.isM24() && ((dockSubType == 3 && value <= 1100) || (dockSubType == 11 && value <= 800))) {
        if (listener)
            listener->OnDockPowerWarning();
    }
}
