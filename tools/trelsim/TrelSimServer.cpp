#include "tools/trelsim/TrelSimServer.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "instrument/SocketBackend.hpp"

namespace {

std::uint32_t readU32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        v |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return v;
}

std::vector<std::uint8_t> u32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

}  // namespace

TrelSimServer::TrelSimServer(SimBackend& bus, std::wstring devicePath, std::filesystem::path socketPath)
    : bus_(bus), devicePath_(std::move(devicePath)), socketPath_(std::move(socketPath)) {}

TrelSimServer::~TrelSimServer() {
    stop();
}

bool TrelSimServer::start(std::string& error) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath_.string();
    if (path.size() >= sizeof(address.sun_path)) {
        error = "socket path too long: " + path;
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    std::error_code ec;
    std::filesystem::create_directories(socketPath_.parent_path(), ec);
    ::chmod(socketPath_.parent_path().c_str(), 0700);
    std::filesystem::remove(socketPath_, ec);
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The socket is created private: no other user may take the device.
    const mode_t old = ::umask(0177);
    const bool bound =
        listenFd_ >= 0 && ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::umask(old);
    if (!bound || ::chmod(path.c_str(), 0600) != 0 || ::listen(listenFd_, 4) != 0) {
        error = "cannot serve on " + path + ": " + std::strerror(errno);
        if (listenFd_ >= 0)
            ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    acceptThread_ = std::jthread([this](const std::stop_token& stop) { acceptLoop(stop); });
    return true;
}

void TrelSimServer::stop() {
    if (acceptThread_.joinable()) {
        acceptThread_.request_stop();
        acceptThread_.join();
    }
    {
        std::lock_guard lock(clientsLock_);
        for (auto& client : clients_)
            client.request_stop();
        clients_.clear();  // joins
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        std::error_code ec;
        std::filesystem::remove(socketPath_, ec);
    }
}

void TrelSimServer::acceptLoop(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        if (busy_.exchange(true)) {
            simwire::sendAll(fd, "B", 1);
            ::close(fd);
            continue;
        }
        std::lock_guard lock(clientsLock_);
        clients_.emplace_back([this, fd](const std::stop_token& clientStop) { serve(fd, clientStop); });
    }
}

void TrelSimServer::serve(int fd, const std::stop_token& stop) {
    auto handle = bus_.open(devicePath_);
    if (!handle) {
        simwire::sendAll(fd, "B", 1);
        ::close(fd);
        busy_ = false;
        return;
    }
    simwire::sendAll(fd, "K", 1);
    while (!stop.stop_requested()) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        std::uint8_t op = 0;
        std::vector<std::uint8_t> payload;
        if (!simwire::receiveMessage(fd, op, payload, kUsbTransferSize))
            break;
        std::uint8_t status = 1;
        std::vector<std::uint8_t> answer;
        switch (op) {
            case 'R': {
                std::vector<std::uint8_t> buffer(std::min<std::size_t>(readU32(payload), kUsbTransferSize));
                std::size_t got = 0;
                const UsbIo io = handle->read(buffer, got, stop);
                status = io == UsbIo::done ? 0 : io == UsbIo::crc ? 2 : 1;
                buffer.resize(io == UsbIo::done ? got : 0);
                answer = std::move(buffer);
                break;
            }
            case 'W': {
                std::size_t written = 0;
                status = handle->write(payload, written, stop) == UsbIo::done ? 0 : 1;
                answer = u32(static_cast<std::uint32_t>(written));
                break;
            }
            case 'T':
                status = handle->setTimeout(static_cast<std::int32_t>(readU32(payload))) ? 0 : 1;
                break;
            case 'C':
                status = handle->control(readU32(payload), answer) ? 0 : 1;
                break;
            default:
                break;
        }
        if (!simwire::sendMessage(fd, status, answer))
            break;
    }
    handle.reset();
    ::close(fd);
    busy_ = false;
}

std::optional<std::vector<SimFault>> parseFaultScript(const std::string& text) {
    static const std::pair<const char*, SimFault::Kind> kinds[] = {
        {"delay", SimFault::Kind::delay},
        {"drop", SimFault::Kind::drop},
        {"wrongPrefix", SimFault::Kind::wrongPrefix},
        {"errorReply", SimFault::Kind::errorReply},
        {"cutPayload", SimFault::Kind::cutPayload},
        {"lengthenPayload", SimFault::Kind::lengthenPayload},
        {"lastByteDelay", SimFault::Kind::lastByteDelay},
        {"unplug", SimFault::Kind::unplug},
    };
    std::vector<SimFault> faults;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find(',', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string item = text.substr(start, end - start);
        start = end + 1;
        const auto c1 = item.find(':');
        if (c1 == std::string::npos)
            return std::nullopt;
        const auto c2 = item.find(':', c1 + 1);
        const std::string kind =
            item.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
        SimFault fault;
        try {
            fault.reply = std::stoi(item.substr(0, c1));
            fault.value = c2 == std::string::npos ? 0 : std::stoull(item.substr(c2 + 1));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        bool known = false;
        for (const auto& [name, k] : kinds) {
            if (kind == name) {
                fault.kind = k;
                known = true;
            }
        }
        if (!known || fault.reply < 0)
            return std::nullopt;
        faults.push_back(fault);
    }
    return faults;
}
