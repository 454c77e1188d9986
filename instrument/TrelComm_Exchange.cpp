// The transport primitives of TrelComm and the retry and reconnection policy they share.
#include "core/base/CommException.hpp"
#include "core/base/ResString.hpp"
#include "instrument/TrelComm.hpp"

bool TrelComm::LinkHold::acquire(CommBase* link, const DeviceAddr& addr, const std::stop_token& brk,
                                 bool optional) {
    if (!link)
        return false;
    if (!optional)
        return link->beginHold(addr, brk);
    try {
        return link->beginHold(addr, brk);
    } catch (const CommException&) {
        return false;
    }
}

void TrelComm::linkSend(const DeviceAddr* addr, const std::string& text, const std::stop_token& brk) {
    if (addr)
        currentLink_->send(*addr, text, brk);
    else
        currentLink_->send(text, brk);
}

void TrelComm::linkReceive(const DeviceAddr* addr, std::string& reply, const std::stop_token& brk) {
    if (addr)
        currentLink_->receive(*addr, reply, ";", brk);
    else
        currentLink_->receive(reply, ";", brk);
}

void TrelComm::withRetries(bool useRetries, const std::stop_token& brk, const DeviceAddr* addr,
                           FunctionRef<void(std::int32_t remaining, Phase& phase)> attempt,
                           FunctionRef<void(Phase phase, const CommException& e)> logFailure) {
    const std::uint64_t start = clock_->nowMs();
    std::int32_t remaining = useRetries ? params_->retryCounter : 0;
    bool reconnect = false;
    for (;;) {
        if (!open_ || !currentLink_)
            throw CommException(12);
        if (reconnect) {
            reconnect = false;
            clock_->sleepMs(500);
            linkConnect(brk, addr);
        }
        Phase phase = Phase::sending;
        try {
            attempt(remaining, phase);
            return;
        } catch (const CommException& e) {
            logFailure(phase, e);
            const bool timeUp = clock_->nowMs() - start > params_->retryTimeout;
            const bool last = timeUp || (remaining != -1 && remaining - 1 < 0);
            if (e.code() == 15 || e.code() == 8 || last) {
                if (currentLink_)
                    linkDisconnect(addr);
                reconnect = true;
            }
            if (timeUp)
                throw;
            if (remaining != -1 && --remaining < 0)
                throw;
            clock_->sleepMs(100);
        }
    }
}

void TrelComm::Exchange(const std::string& command, std::string& reply, bool useRetries, std::stop_token brk,
                        const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    std::string expected;
    std::string error;
    GetReplyPrefixes(command, expected, error);
    std::string readSoFar;
    withRetries(
        useRetries, brk, addr,
        [&](std::int32_t remaining, Phase& phase) {
            readSoFar.clear();
            const LinkHold hold(currentLink_, addr, brk);
            linkSend(addr, command, brk);
            LogSent(addr, command, true);
            phase = Phase::receiving;
            const std::uint64_t t0 = clock_->nowMs();
            const std::uint64_t limit = static_cast<std::uint64_t>(remaining + 1) * params_->readTimeout;
            for (;;) {
                std::string part;
                linkReceive(addr, part, brk);
                readSoFar += part;
                // Only a reply that answers this command counts; late answers to others are skipped.
                std::size_t at = expected.empty() ? 0 : part.find(expected);
                if (at == std::string::npos && !error.empty())
                    at = part.find(error);
                if (at != std::string::npos) {
                    reply = part.substr(at);
                    break;
                }
                if (remaining >= 0 && clock_->nowMs() - t0 > limit)
                    throw CommException(1);
            }
            LogReceived(addr, reply, true);
        },
        [&](Phase phase, const CommException& e) {
            if (phase == Phase::sending)
                LogSendFailure(addr, command, e);
            else
                LogReceiveFailure(addr, readSoFar, e);
        });
}

void TrelComm::Send(const std::string& command, bool useRetries, std::stop_token brk,
                    const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    withRetries(
        useRetries, brk, addr,
        [&](std::int32_t, Phase&) {
            linkSend(addr, command, brk);
            LogSent(addr, command, true);
        },
        [&](Phase, const CommException& e) { LogSendFailure(addr, command, e); });
}

void TrelComm::SendBinary(const std::vector<std::uint8_t>& bytes, std::int32_t count, bool useRetries,
                          std::stop_token brk, const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    withRetries(
        useRetries, brk, addr,
        [&](std::int32_t, Phase&) {
            if (addr)
                currentLink_->sendBinary(*addr, bytes, count, brk);
            else
                currentLink_->sendBinary(bytes, count, brk);
            LogSentBinary(addr, static_cast<std::size_t>(count), true);
        },
        [&](Phase, const CommException& e) {
            LogSentBinaryFailure(addr, static_cast<std::size_t>(count), e);
        });
}

void TrelComm::SendBinaryAndReadReply(const std::vector<std::uint8_t>& bytes, std::int32_t count,
                                      std::string& reply, bool useRetries, std::stop_token brk,
                                      const DeviceAddr* addr) {
    brk = effectiveBreak(brk);
    std::string readSoFar;
    withRetries(
        useRetries, brk, addr,
        [&](std::int32_t, Phase& phase) {
            readSoFar.clear();
            if (addr)
                currentLink_->sendBinary(*addr, bytes, count, brk);
            else
                currentLink_->sendBinary(bytes, count, brk);
            LogSentBinary(addr, static_cast<std::size_t>(count), true);
            phase = Phase::receiving;
            linkReceive(addr, readSoFar, brk);
            reply = readSoFar;
            LogReceived(addr, reply, true);
        },
        [&](Phase phase, const CommException& e) {
            if (phase == Phase::sending)
                LogSentBinaryFailure(addr, static_cast<std::size_t>(count), e);
            else
                LogReceived(addr, readSoFar, false);
        });
}

void TrelComm::ReceiveReply(BufFunc& buffer, std::int32_t timeMs, bool quiet, std::stop_token brk,
                            const DeviceAddr* addr) {
    if (!open_ || !currentLink_)
        throw CommException(12);
    if (GetLogger(addr) && !quiet) {
        // This line is written whatever the connection's quiet flag says.
        if (Logger* log = GetLogger(addr))
            log->Log(std::wstring_view(LoadResString(kTextReceiving)));
    }
    brk = effectiveBreak(brk);
    if (addr)
        currentLink_->receiveStream(*addr, buffer, 0, timeMs, brk);
    else
        currentLink_->receiveStream(buffer, 0, timeMs, brk);
}
