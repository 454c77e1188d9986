#include "instrument/SocketBackend.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "instrument/LibusbBackend.hpp"

namespace fs = std::filesystem;

namespace simwire {

bool sendAll(int fd, const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool receiveAll(int fd, void* data, std::size_t size) {
    auto* p = static_cast<std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::recv(fd, p, size, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool sendMessage(int fd, std::uint8_t code, const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> frame(5 + payload.size());
    frame[0] = code;
    const auto size = static_cast<std::uint32_t>(payload.size());
    for (int i = 0; i < 4; ++i)
        frame[1 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    std::copy(payload.begin(), payload.end(), frame.begin() + 5);
    return sendAll(fd, frame.data(), frame.size());
}

bool receiveMessage(int fd, std::uint8_t& code, std::vector<std::uint8_t>& payload, std::size_t maxPayload) {
    std::uint8_t head[5];
    if (!receiveAll(fd, head, 5))
        return false;
    code = head[0];
    std::uint32_t size = 0;
    for (int i = 0; i < 4; ++i)
        size |= static_cast<std::uint32_t>(head[1 + i]) << (8 * i);
    // The peer's length decides nothing unchecked.
    if (size > maxPayload)
        return false;
    payload.resize(size);
    return receiveAll(fd, payload.data(), size);
}

}  // namespace simwire

namespace {

std::vector<std::uint8_t> u32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

std::uint32_t readU32(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
        v |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return v;
}

class SocketHandle final : public UsbDeviceHandle {
public:
    explicit SocketHandle(int fd) : fd_(fd) {}
    ~SocketHandle() override { ::close(fd_); }

    UsbIo read(std::span<std::uint8_t> buffer, std::size_t& got, const std::stop_token& brk) override {
        got = 0;
        std::vector<std::uint8_t> payload;
        std::uint8_t status = 1;
        if (!request('R', u32(static_cast<std::uint32_t>(buffer.size())), status, payload, brk))
            return brk.stop_requested() ? UsbIo::broken : UsbIo::failed;
        if (status == 2)
            return UsbIo::crc;
        if (status != 0 || payload.size() > buffer.size())
            return UsbIo::failed;
        std::copy(payload.begin(), payload.end(), buffer.begin());
        got = payload.size();
        return UsbIo::done;
    }

    UsbIo write(std::span<const std::uint8_t> data, std::size_t& written,
                const std::stop_token& brk) override {
        written = 0;
        std::vector<std::uint8_t> payload;
        std::uint8_t status = 1;
        if (!request('W', {data.begin(), data.end()}, status, payload, brk))
            return brk.stop_requested() ? UsbIo::broken : UsbIo::failed;
        if (status != 0)
            return UsbIo::failed;
        written = std::min<std::size_t>(readU32(payload), data.size());
        return UsbIo::done;
    }

    bool setTimeout(std::int32_t hundredNs) override {
        std::vector<std::uint8_t> payload;
        std::uint8_t status = 1;
        return request('T', u32(static_cast<std::uint32_t>(hundredNs)), status, payload, {}) && status == 0;
    }

    bool control(std::uint32_t code, std::vector<std::uint8_t>& out) override {
        std::uint8_t status = 1;
        if (!request('C', u32(code), status, out, {}) || status != 0)
            return false;
        return true;
    }

private:
    // One request and its answer. A break while the answer is awaited ends the connection: the
    // server cannot be asked to cancel, so the handle is given up.
    bool request(std::uint8_t op, const std::vector<std::uint8_t>& payload, std::uint8_t& status,
                 std::vector<std::uint8_t>& answer, const std::stop_token& brk) {
        if (dead_ || !simwire::sendMessage(fd_, op, payload))
            return false;
        for (;;) {
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, 50);
            if (ready > 0)
                break;
            if (ready < 0 && errno != EINTR)
                return false;
            if (brk.stop_requested()) {
                dead_ = true;
                ::shutdown(fd_, SHUT_RDWR);
                return false;
            }
        }
        return simwire::receiveMessage(fd_, status, answer, kUsbTransferSize);
    }

    int fd_;
    bool dead_ = false;
};

}  // namespace

SocketBackend::SocketBackend(fs::path folder) : folder_(std::move(folder)) {}

fs::path SocketBackend::defaultFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return fs::path(runtime && *runtime ? runtime : fs::temp_directory_path().c_str()) / "trel-sim";
}

bool SocketBackend::enumerate(std::vector<std::wstring>& paths) {
    std::error_code ec;
    std::vector<std::wstring> found;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".sock" && it->is_socket(ec))
            found.push_back(L"sock:" + it->path().filename().wstring());
    }
    std::sort(found.begin(), found.end());
    paths.insert(paths.end(), found.begin(), found.end());
    return true;
}

std::unique_ptr<UsbDeviceHandle> SocketBackend::open(const std::wstring& path) {
    if (path.rfind(L"sock:", 0) != 0)
        return nullptr;
    // Only a plain file name of the folder: a path never leaves it.
    const fs::path name(path.substr(5));
    if (name.empty() || name != name.filename() || name == "." || name == "..")
        return nullptr;
    const std::string socketPath = (folder_ / name).string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof(address.sun_path))
        return nullptr;
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    char verdict = 0;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        !simwire::receiveAll(fd, &verdict, 1) || verdict != 'K') {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SocketHandle>(fd);
}

std::unique_ptr<UsbBackend> createUsbBackend(const std::string& setting) {
    if (setting == "sim")
        return std::make_unique<SocketBackend>();
    if (setting.rfind("sim:", 0) == 0)
        return std::make_unique<SocketBackend>(setting.substr(4));
    return std::make_unique<LibusbBackend>();
}
