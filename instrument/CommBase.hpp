#pragma once
// The abstract link the instrument command layer talks through: open and close it, choose and
// connect a unit, exchange text commands and byte blocks with it. A unit is named by a DeviceAddr
// whose device number is the unit's serial number; 0 means the unit of the link's own channel. The
// forms without an address use 0.
//
// A break is a stop token: the caller's request to end a running exchange (an empty token: none).

#include <cstdint>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "core/types/DeviceAddr.hpp"

// Takes the bytes of a streamed read step by step; returns false when it has what it wants.
class CommBufferFunc {
public:
    virtual ~CommBufferFunc() = default;
    virtual bool operator()(const std::vector<std::uint8_t>& bytes, const DeviceAddr& addr) = 0;
};

// Takes a received payload in one piece; the bytes are valid during the call only.
class PayloadSink {
public:
    virtual ~PayloadSink() = default;
    virtual void take(std::span<const std::uint8_t> bytes) = 0;
};

// The address of the unit of the link's own channel. Built once: every primitive without an address
// passes it, and an address is not cheap to build.
inline const DeviceAddr& ownUnitAddr() {
    static const DeviceAddr own(DeviceAddr::kindDevice, 0, 0, 0);
    return own;
}

class CommBase {
public:
    virtual ~CommBase() = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual void select(const DeviceAddr& addr) = 0;
    virtual void connect(const DeviceAddr& addr, const std::stop_token& brk) = 0;
    void connect(const std::stop_token& brk) { connect(ownUnitAddr(), brk); }
    virtual void disconnect(const DeviceAddr& addr) = 0;
    void disconnect() { disconnect(ownUnitAddr()); }

    virtual void send(const DeviceAddr& addr, const std::string& text, const std::stop_token& brk) = 0;
    void send(const std::string& text, const std::stop_token& brk) { send(ownUnitAddr(), text, brk); }
    virtual void sendBinary(const DeviceAddr& addr, const std::vector<std::uint8_t>& bytes,
                            std::int32_t count, const std::stop_token& brk) = 0;
    void sendBinary(const std::vector<std::uint8_t>& bytes, std::int32_t count, const std::stop_token& brk) {
        sendBinary(ownUnitAddr(), bytes, count, brk);
    }
    // Reads a text reply up to and including `terminator`.
    virtual void receive(const DeviceAddr& addr, std::string& reply, const std::string& terminator,
                         const std::stop_token& brk) = 0;
    void receive(std::string& reply, const std::string& terminator, const std::stop_token& brk) {
        receive(ownUnitAddr(), reply, terminator, brk);
    }
    // Reads exactly `count` bytes.
    virtual void receiveBinary(const DeviceAddr& addr, std::vector<std::uint8_t>& bytes, std::int32_t count,
                               const std::stop_token& brk) = 0;
    void receiveBinary(std::vector<std::uint8_t>& bytes, std::int32_t count, const std::stop_token& brk) {
        receiveBinary(ownUnitAddr(), bytes, count, brk);
    }
    // Reads exactly `count` bytes and hands them to `sink` in one piece, without a copy where the link
    // can give its own bytes.
    virtual void receiveBinary(const DeviceAddr& addr, PayloadSink& sink, std::int32_t count,
                               const std::stop_token& brk) {
        std::vector<std::uint8_t> bytes;
        receiveBinary(addr, bytes, count, brk);
        sink.take(bytes);
    }
    void receiveBinary(PayloadSink& sink, std::int32_t count, const std::stop_token& brk) {
        receiveBinary(ownUnitAddr(), sink, count, brk);
    }
    // Keeps a unit marked busy across the primitives of one exchange (a command, its reply and its
    // payload), so that nothing else that waits for the link's units to be idle runs between them;
    // the primitives inside skip their own marks. False when no hold was taken (a hold of another
    // unit is under way on this thread): endHold is then not called.
    virtual bool beginHold(const DeviceAddr&, const std::stop_token&) { return false; }
    virtual void endHold(const DeviceAddr&) {}

    // Hands received bytes to `consumer` until it is satisfied, the break comes or `timeLimitMs`
    // (-1: none) passes. `unused` is carried for the callers that pass it; no path reads it.
    virtual void receiveStream(const DeviceAddr& addr, CommBufferFunc& consumer, std::int32_t unused,
                               std::int32_t timeLimitMs, const std::stop_token& brk) = 0;
    void receiveStream(CommBufferFunc& consumer, std::int32_t unused, std::int32_t timeLimitMs,
                       const std::stop_token& brk) {
        receiveStream(ownUnitAddr(), consumer, unused, timeLimitMs, brk);
    }

    // Whether the link knows the unit (a link without a list knows every unit).
    virtual bool hasUnit(const DeviceAddr&) { return true; }
    // Number of present devices of the link's kind.
    virtual std::int32_t deviceCount() { return 0; }
};
