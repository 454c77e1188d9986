#pragma once
// Serves one simulated device on a Unix socket (mode 0600) for the SocketBackend: one client at a
// time holds the device, as one program holds a USB device; a second client is told the device is
// busy. Removing the socket is unplugging the device.

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/trelsim/SimBackend.hpp"
#include "tools/trelsim/SimInstrument.hpp"

class TrelSimServer {
public:
    // `bus` must hold `device` plugged in.
    TrelSimServer(SimBackend& bus, std::wstring devicePath, std::filesystem::path socketPath);
    ~TrelSimServer();
    TrelSimServer(const TrelSimServer&) = delete;
    TrelSimServer& operator=(const TrelSimServer&) = delete;

    // Creates the socket and starts serving; false (with the reason in `error`) when it cannot.
    bool start(std::string& error);
    // Stops serving and removes the socket.
    void stop();

private:
    void acceptLoop(const std::stop_token& stop);
    void serve(int fd, const std::stop_token& stop);

    SimBackend& bus_;
    std::wstring devicePath_;
    std::filesystem::path socketPath_;
    int listenFd_ = -1;
    std::atomic<bool> busy_{false};
    std::jthread acceptThread_;
    std::mutex clientsLock_;
    std::vector<std::jthread> clients_;
};

// A fault script: faults separated by ",", each "reply:kind[:value]" with the kinds delay, drop,
// wrongPrefix, errorReply, cutPayload, lengthenPayload, lastByteDelay and unplug; reply 0 is every
// reply. None when the text does not read.
std::optional<std::vector<SimFault>> parseFaultScript(const std::string& text);
