#include "instrument/LibusbBackend.hpp"

#include <algorithm>

#include "instrument/UsbIds.hpp"

class LibusbBackend::Handle final : public UsbDeviceHandle {
public:
    Handle(LibusbBackend& backend, std::wstring path, void* handle, int interfaceNumber, std::uint8_t in,
           std::uint8_t out)
        : backend_(backend),
          path_(std::move(path)),
          handle_(handle),
          interface_(interfaceNumber),
          in_(in),
          out_(out) {}
    ~Handle() override {
        backend_.api_->releaseInterface(handle_, interface_);
        backend_.api_->close(handle_);
        std::lock_guard lock(backend_.heldLock_);
        backend_.held_.erase(path_);
    }

    UsbIo read(std::span<std::uint8_t> buffer, std::size_t& got, const std::stop_token& brk) override {
        return transfer(in_, buffer.data(), buffer.size(), got, brk);
    }
    UsbIo write(std::span<const std::uint8_t> data, std::size_t& written,
                const std::stop_token& brk) override {
        if (data.size() > kUsbTransferSize)
            return UsbIo::failed;
        std::vector<std::uint8_t> copy(data.begin(), data.end());
        return transfer(out_, copy.data(), copy.size(), written, brk);
    }
    bool setTimeout(std::int32_t hundredNs) override {
        if (hundredNs < 0)
            return false;
        // At least 1 ms: a positive driver time-out never means "no limit".
        timeoutMs_ = hundredNs == 0 ? 0 : std::max<unsigned>(1, static_cast<unsigned>(hundredNs / 10000));
        return true;
    }
    bool control(std::uint32_t code, std::vector<std::uint8_t>& out) override {
        if (code != kUsbResetCode)
            return false;
        out.clear();
        return backend_.api_->resetDevice(handle_);
    }

private:
    UsbIo transfer(std::uint8_t endpoint, std::uint8_t* data, std::size_t size, std::size_t& moved,
                   const std::stop_token& brk) {
        moved = 0;
        if (brk.stop_requested())
            return UsbIo::broken;
        int transferred = 0;
        const auto status = backend_.api_->bulkTransfer(handle_, endpoint, data, static_cast<int>(size),
                                                        transferred, timeoutMs_, brk);
        moved = static_cast<std::size_t>(std::clamp<int>(transferred, 0, static_cast<int>(size)));
        switch (status) {
            case LibusbApi::Status::completed:
            case LibusbApi::Status::timedOut:  // the driver's time-out ends a transfer short
                return UsbIo::done;
            case LibusbApi::Status::cancelled:
                return UsbIo::broken;
            case LibusbApi::Status::failed:
                break;
        }
        return UsbIo::failed;
    }

    LibusbBackend& backend_;
    std::wstring path_;
    void* handle_;
    int interface_;
    std::uint8_t in_;
    std::uint8_t out_;
    unsigned timeoutMs_ = 5000;
};

LibusbBackend::LibusbBackend(std::shared_ptr<LibusbApi> api) : api_(std::move(api)) {}

std::wstring LibusbBackend::devicePath(const LibusbApi::Device& device) {
    std::wstring path = L"usb:" + std::to_wstring(device.bus) + L"-";
    for (std::size_t i = 0; i < device.ports.size(); ++i)
        path += (i ? L"." : L"") + std::to_wstring(device.ports[i]);
    return path;
}

bool LibusbBackend::enumerate(std::vector<std::wstring>& paths) {
    std::lock_guard apiLock(apiLock_);
    std::vector<LibusbApi::Device> devices;
    if (!api_ || !api_->devices(devices))
        return false;
    for (const auto& device : devices) {
        if (trelUsbInterface(device.vendor, device.product) >= 0)
            paths.push_back(devicePath(device));
    }
    return true;
}

std::unique_ptr<UsbDeviceHandle> LibusbBackend::open(const std::wstring& path) {
    std::lock_guard apiLock(apiLock_);
    std::vector<LibusbApi::Device> devices;
    if (!api_ || !api_->devices(devices))
        return nullptr;
    for (const auto& device : devices) {
        const int iface = trelUsbInterface(device.vendor, device.product);
        if (iface < 0 || devicePath(device) != path)
            continue;
        {
            std::lock_guard lock(heldLock_);
            if (!held_.insert(path).second)
                return nullptr;  // no sharing, inside the process too
        }
        std::uint8_t in = 0;
        std::uint8_t out = 0;
        void* handle = nullptr;
        if (api_->bulkEndpoints(device.id, iface, in, out) && (handle = api_->open(device.id)) != nullptr) {
            if (api_->claimInterface(handle, iface))
                return std::make_unique<Handle>(*this, path, handle, iface, in, out);
            api_->close(handle);
        }
        std::lock_guard lock(heldLock_);
        held_.erase(path);
        return nullptr;
    }
    return nullptr;
}
