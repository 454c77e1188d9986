#pragma once
// A USB backend over the instrument simulator's sockets: every "*.sock" file of a folder (by default
// $XDG_RUNTIME_DIR/trel-sim) is one plugged device, served by a trel-sim program; a socket that
// appears or disappears is a device plugged in or out. Chosen by a developer setting in place of the
// libusb backend, so the program and its GUI tests can run against simulated instruments.
//
// The wire, per connection (one connection is one opened device): the server first sends 'K' (the
// device is ours) or 'B' (held by another client). Then requests "op, u32 length, payload" and answers
// "status, u32 length, payload" (little-endian): 'R' read (payload: u32 maximum), 'W' write (the
// bytes; answer: u32 written), 'T' transfer time-out (i32, 100-ns units), 'C' control (u32 code).
// Status 0 is done, 1 failed, 2 a CRC error.

#include <filesystem>
#include <string>

#include "instrument/UsbBackend.hpp"

class SocketBackend final : public UsbBackend {
public:
    explicit SocketBackend(std::filesystem::path folder = defaultFolder());

    bool enumerate(std::vector<std::wstring>& paths) override;
    std::unique_ptr<UsbDeviceHandle> open(const std::wstring& path) override;

    // $XDG_RUNTIME_DIR/trel-sim (the temporary folder when the variable is not set).
    static std::filesystem::path defaultFolder();
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// The backend a developer setting asks for: "sim" (the default socket folder) or "sim:<folder>" gives
// a SocketBackend, anything else the libusb backend.
std::unique_ptr<UsbBackend> createUsbBackend(const std::string& setting);

// The framing both ends of the socket share.
namespace simwire {
bool sendAll(int fd, const void* data, std::size_t size);
bool receiveAll(int fd, void* data, std::size_t size);
bool sendMessage(int fd, std::uint8_t code, const std::vector<std::uint8_t>& payload);
bool receiveMessage(int fd, std::uint8_t& code, std::vector<std::uint8_t>& payload, std::size_t maxPayload);
}  // namespace simwire
