// The addressed exchanges: dispatch to a unit's channel, directly or routed through its dock; the
// direct primitives on a channel; the routed wire commands of a dock.
#include <algorithm>
#include <charconv>
#include <cstring>

#include "core/base/CommException.hpp"
#include "instrument/USBComm2.hpp"

namespace {

// The integer at `pos` of `text` (leading digits, with a sign); 0 when there are none.
std::int64_t leadingInt(const std::string& text, std::size_t pos) {
    std::int64_t value = 0;
    if (pos < text.size())
        std::from_chars(text.data() + pos, text.data() + text.size(), value);
    return value;
}

// The binary log line of a routed block: the bytes are shown too when they look like a command.
std::string binaryLogLine(const std::uint8_t* bytes, std::int32_t count) {
    std::string line = "Binary " + std::to_string(count) + " bytes";
    if (count > 0 && count < 64 && (bytes[0] == ';' || bytes[0] == '#'))
        line += " (" + std::string(bytes, bytes + count) + ")";
    return line;
}

}  // namespace

namespace {

// The hold a thread has on a unit of a link (beginHold); depth 0: none.
struct Hold {
    const USBComm2* link = nullptr;
    std::int32_t unit = 0;
    int depth = 0;
};
thread_local Hold threadHold;

}  // namespace

bool USBComm2::holding(const DeviceAddr& addr) const {
    return threadHold.depth > 0 && threadHold.link == this && threadHold.unit == addr.deviceNo;
}

bool USBComm2::beginHold(const DeviceAddr& addr, const std::stop_token& brk) {
    if (holding(addr)) {
        ++threadHold.depth;
        return true;
    }
    if (threadHold.depth > 0)
        return false;
    markUnitBusy(addr.deviceNo, true, brk);
    threadHold = {this, addr.deviceNo, 1};
    return true;
}

void USBComm2::endHold(const DeviceAddr& addr) {
    if (!holding(addr))
        return;
    if (--threadHold.depth == 0) {
        threadHold = {};
        markUnitBusy(addr.deviceNo, false, {});
    }
}

USBComm2::Target USBComm2::beginExchange(const DeviceAddr& addr, int codeWhenUnknown) {
    const std::int32_t u = addr.deviceNo;
    const bool held = holding(addr);
    if (!held)
        markUnitBusy(u, true, {});
    auto fail = [&](int code) {
        if (!held)
            markUnitBusy(u, false, {});
        throw CommException(code);
    };
    Target target;
    target.unit = u;
    std::vector<InstrumentEntry>::iterator entry = instruments_.end();
    if (u != 0) {
        entry = findEntry(u, &target.route);
        if (entry == instruments_.end())
            fail(codeWhenUnknown);
        if (entry->channel && !entry->channel->connected)
            fail(15);
        target.channel = entry->channel.get();
        target.entry = &*entry;
    } else {
        if (!ownChannel_.connected)
            fail(15);
        target.channel = &ownChannel_;
        if (directUnitNumber_ > 0) {
            std::int32_t route = -1;
            entry = findEntry(directUnitNumber_, &route);
            if (entry != instruments_.end() && route != -1) {
                target.entry = &*entry;
                target.route = route;
                target.unit = directUnitNumber_;
            }
        }
    }
    if (target.route == -1 || !target.entry)
        target.route = -1;
    return target;
}

template <class Body>
void USBComm2::exchange(const DeviceAddr& addr, int codeWhenUnknown, Body&& body) {
    Target target = beginExchange(addr, codeWhenUnknown);
    if (holding(addr))
        return body(target);
    try {
        body(target);
    } catch (...) {
        markUnitBusy(addr.deviceNo, false, {});
        throw;
    }
    markUnitBusy(addr.deviceNo, false, {});
}

void USBComm2::send(const DeviceAddr& addr, const std::string& text, const std::stop_token& brk) {
    exchange(addr, 15, [&](const Target& t) {
        if (t.route != -1)
            sendRoutedText(t.channel, *t.entry, t.route, t.unit, text, brk);
        else
            writeText(t.channel, text, brk);
    });
}

void USBComm2::sendBinary(const DeviceAddr& addr, const std::vector<std::uint8_t>& bytes, std::int32_t count,
                          const std::stop_token& brk) {
    count = std::clamp<std::int32_t>(count, 0, static_cast<std::int32_t>(bytes.size()));
    exchange(addr, 8, [&](const Target& t) {
        if (t.route != -1)
            sendRoutedBinary(t.channel, *t.entry, t.route, t.unit, bytes, count, brk);
        else
            writeBytes(t.channel, bytes.data(), static_cast<std::size_t>(count), brk);
    });
}

void USBComm2::receive(const DeviceAddr& addr, std::string& reply, const std::string& terminator,
                       const std::stop_token& brk) {
    exchange(addr, 8, [&](const Target& t) {
        if (t.route != -1)
            readReply(t.channel, *t.entry, t.route, t.unit, reply, terminator, brk);
        else
            readText(t.channel, reply, terminator, brk);
    });
}

void USBComm2::receiveBinary(const DeviceAddr& addr, std::vector<std::uint8_t>& bytes, std::int32_t count,
                             const std::stop_token& brk) {
    if (count == 0)
        return;
    exchange(addr, 8, [&](const Target& t) {
        if (t.route != -1)
            readBinary(t.channel, *t.entry, t.route, t.unit, bytes, count, brk);
        else
            readBytes(t.channel, bytes, count, brk);
    });
}

void USBComm2::receiveBinary(const DeviceAddr& addr, PayloadSink& sink, std::int32_t count,
                             const std::stop_token& brk) {
    if (count == 0)
        return;
    exchange(addr, 8, [&](const Target& t) {
        if (t.route != -1) {
            std::vector<std::uint8_t> bytes;
            readBinary(t.channel, *t.entry, t.route, t.unit, bytes, count, brk);
            sink.take(bytes);
        } else {
            readBytes(t.channel, sink, count, brk);
        }
    });
}

void USBComm2::receiveStream(const DeviceAddr& addr, CommBufferFunc& consumer, std::int32_t unused,
                             std::int32_t timeLimitMs, const std::stop_token& brk) {
    exchange(addr, 8, [&](const Target& t) {
        if (t.route != -1) {
            DeviceAddr target = addr;
            if (addr.deviceNo == 0)
                target = DeviceAddr(DeviceAddr::kindDevice, 0, 0, t.unit);
            readStream(t.channel, *t.entry, t.route, target, consumer, unused,
                       static_cast<std::uint32_t>(timeLimitMs), brk);
        } else {
            readStreamDirect(t.channel, addr, consumer, timeLimitMs, brk);
        }
    });
}

void USBComm2::writeText(UsbChannel* channel, const std::string& text, const std::stop_token& brk) {
    if (!channel)
        throw CommException(15);
    channel->clearRx();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t offset = 0; offset < text.size(); offset += 64) {
        if (isBroken(brk))
            throw CommBreakException();
        const std::size_t piece = std::min<std::size_t>(64, text.size() - offset);
        if (channel->write(bytes + offset, piece, brk) != 0) {
            if (isBroken(brk))
                throw CommBreakException();
            throw CommException(7);
        }
    }
}

void USBComm2::writeBytes(UsbChannel* channel, const std::uint8_t* bytes, std::size_t count,
                          const std::stop_token& brk) {
    if (!channel)
        throw CommException(15);
    const std::uint32_t option = options().sendBinMode;
    std::size_t piece = option != 0 ? option : writeChunkSize_.load();
    piece = std::clamp<std::size_t>(piece, 1, kUsbTransferSize);
    channel->clearRx();
    for (std::size_t offset = 0; offset < count; offset += piece) {
        if (isBroken(brk))
            throw CommBreakException();
        int rc = 0;
        try {
            rc = channel->write(bytes + offset, std::min(piece, count - offset), brk);
        } catch (const std::exception&) {
            throw CommException(15);
        }
        if (rc != 0) {
            if (isBroken(brk))
                throw CommBreakException();
            throw CommException(7);
        }
    }
}

void USBComm2::readText(UsbChannel* channel, std::string& reply, const std::string& terminator,
                        const std::stop_token& brk) {
    if (!channel)
        throw CommException(15);
    reply.clear();
    std::uint64_t last = clock_->nowMs();
    bool sinceLast = false;  // bytes came since `last` was taken
    for (;;) {
        if (isBroken(brk))
            throw CommBreakException();
        if (!channel->hasData())
            channel->fill(brk);
        const std::span<const std::uint8_t> bytes = channel->unread();
        if (!bytes.empty()) {
            // What was received up to the terminator is taken at once; the rest stays for the next read.
            std::size_t taken = 0;
            bool ended = false;
            if (terminator.size() == 1) {
                const void* end = std::memchr(bytes.data(), terminator[0], bytes.size());
                taken = end ? static_cast<const std::uint8_t*>(end) - bytes.data() + 1 : bytes.size();
                ended = end != nullptr;
                reply.append(reinterpret_cast<const char*>(bytes.data()), taken);
            } else {
                while (taken < bytes.size() && !ended) {
                    reply.push_back(static_cast<char>(bytes[taken++]));
                    ended = reply.size() >= terminator.size() && reply.ends_with(terminator);
                }
            }
            channel->skip(taken);
            if (ended)
                return;
            sinceLast = true;
        } else {
            if (sinceLast) {
                last = clock_->nowMs();
                sinceLast = false;
            }
            if (clock_->nowMs() - last > replyTimeout_)
                throw CommException(1);
            sleep(10);
        }
    }
}

void USBComm2::awaitBytes(UsbChannel* channel, std::size_t count, const std::stop_token& brk) {
    if (isBroken(brk))
        throw CommBreakException();
    std::uint64_t start = 0;
    bool started = false;  // the time of the last progress is taken only when a read brings nothing
    while (static_cast<std::size_t>(channel->available()) < count) {
        if (isBroken(brk))
            throw CommBreakException();
        if (channel->fillMore(brk)) {
            started = false;
            continue;
        }
        if (!started) {
            start = clock_->nowMs();
            started = true;
        } else if (clock_->nowMs() - start > replyTimeout_) {
            throw CommException(1);
        }
        sleep(10);
    }
}

void USBComm2::readBytes(UsbChannel* channel, std::vector<std::uint8_t>& bytes, std::int32_t count,
                         const std::stop_token& brk) {
    if (count < 1)
        return;
    if (!channel)
        throw CommException(15);
    bytes.clear();
    awaitBytes(channel, static_cast<std::size_t>(count), brk);
    channel->takeBytes(bytes, static_cast<std::uint32_t>(count));
}

void USBComm2::readBytes(UsbChannel* channel, PayloadSink& sink, std::int32_t count,
                         const std::stop_token& brk) {
    if (count < 1)
        return;
    if (!channel)
        throw CommException(15);
    awaitBytes(channel, static_cast<std::size_t>(count), brk);
    const std::span<const std::uint8_t> bytes = channel->unread().first(static_cast<std::size_t>(count));
    channel->skip(bytes.size());
    sink.take(bytes);
}

void USBComm2::readStreamDirect(UsbChannel* channel, const DeviceAddr& addr, CommBufferFunc& consumer,
                                std::int32_t timeLimitMs, const std::stop_token& brk) {
    if (!channel)
        throw CommException(15);
    const std::uint64_t start = clock_->nowMs();
    std::vector<std::uint8_t> step;
    for (;;) {
        step.clear();
        if (isBroken(brk))
            return;
        if (timeLimitMs != -1 && clock_->nowMs() - start > static_cast<std::uint64_t>(timeLimitMs))
            return;
        std::uint8_t byte = 0;
        if (channel->readByte(byte, brk))
            step.push_back(byte);
        if (!step.empty() && !consumer(step, addr))
            return;
        // Pause only when nothing waits: a reply already received is handed on at once.
        if (!channel->hasData())
            sleep(10);
    }
}

std::int32_t USBComm2::routedRead(UsbChannel* channel, std::int32_t route, std::int32_t unit,
                                  std::uint8_t* buffer, std::int32_t maximum, const std::stop_token& brk) {
    const std::string us = std::to_string(unit);
    const std::string command =
        "#@" + std::to_string(route) + ",R," + us + "," + std::to_string(maximum) + ";";
    writeLog(command, 1);
    writeText(channel, command, brk);
    std::string reply;
    readText(channel, reply, ";", brk);
    writeLog(reply, 0);
    if (reply.find("#R,?;") != std::string::npos)
        throw CommException(15);
    const std::string head = "#R," + us + ",";
    const auto p = reply.find(head);
    if (p == std::string::npos)
        throw CommException(0);
    const std::int64_t k = leadingInt(reply, p + head.size());
    // The dock's count decides what is read, never how much is written to the caller's buffer.
    if (k < 0 || k > maximum)
        throw CommException(0);
    if (k > 0) {
        std::vector<std::uint8_t> bytes;
        readBytes(channel, bytes, static_cast<std::int32_t>(k), brk);
        writeLog(binaryLogLine(bytes.data(), static_cast<std::int32_t>(k)), 0);
        std::copy(bytes.begin(), bytes.end(), buffer);
    }
    return static_cast<std::int32_t>(k);
}

std::int32_t USBComm2::routedWriteSpace(UsbChannel* channel, std::int32_t route, std::int32_t unit,
                                        const std::stop_token& brk) {
    const std::string us = std::to_string(unit);
    const std::string command = "#@" + std::to_string(route) + ",W," + us + ",?;";
    writeLog(command, 1);
    writeText(channel, command, brk);
    std::string reply;
    readText(channel, reply, ";", brk);
    writeLog(reply, 0);
    if (reply.find("#W,?;") != std::string::npos)
        throw CommException(15);
    const std::string head = "#W," + us + ",";
    const auto p = reply.find(head);
    if (p == std::string::npos)
        throw CommException(14);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(leadingInt(reply, p + head.size()), INT32_MIN, INT32_MAX));
}

void USBComm2::routedWriteBlock(UsbChannel* channel, std::int32_t route, std::int32_t unit,
                                const std::uint8_t* bytes, std::int32_t count, const std::stop_token& brk) {
    const std::string us = std::to_string(unit);
    const std::string command = "#@" + std::to_string(route) + ",W," + us + "," + std::to_string(count) + ";";
    writeLog(command, 1);
    writeText(channel, command, brk);
    writeLog(binaryLogLine(bytes, count), 1);
    writeBytes(channel, bytes, static_cast<std::size_t>(count), brk);
    std::string reply;
    readText(channel, reply, ";", brk);
    writeLog(reply, 0);
    if (reply.find("#W,?;") != std::string::npos)
        throw CommException(15);
    if (reply.find("#W," + us + ";") == std::string::npos)
        throw CommException(0);
}

void USBComm2::routedWrite(UsbChannel* channel, const InstrumentEntry& entry, std::int32_t route,
                           std::int32_t unit, const std::uint8_t* bytes, std::int32_t count,
                           const std::stop_token& brk) {
    const std::uint64_t start = clock_->nowMs();
    std::int32_t sent = 0;
    for (;;) {
        if (isBroken(brk))
            throw CommBreakException();
        {
            DockLock dockLock = entry.dock ? entry.dock->lock() : DockLock();
            const std::int32_t space = routedWriteSpace(channel, route, unit, brk);
            if (space > 0) {
                const std::int32_t piece = std::min(space, count - sent);
                routedWriteBlock(channel, route, unit, bytes + sent, piece, brk);
                sent += piece;
                if (sent >= count)
                    return;
            }
        }
        if (clock_->nowMs() - start > kRoutedLimitMs)
            throw CommException(1);
        sleep(100);
    }
}
