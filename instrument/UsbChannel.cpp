#include "instrument/UsbChannel.hpp"

#include <algorithm>
#include <cwctype>

namespace {

std::wstring limitPath(std::wstring path) {
    if (path.size() > UsbDeviceListEntry::kMaxPath)
        path.resize(UsbDeviceListEntry::kMaxPath);
    return path;
}

}  // namespace

bool usbPathEqualNoCase(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](wchar_t x, wchar_t y) {
               return std::towlower(static_cast<wint_t>(x)) == std::towlower(static_cast<wint_t>(y));
           });
}

int UsbChannel::enumerate(std::vector<UsbDeviceListEntry>& list) {
    std::vector<std::wstring> paths;
    const bool complete = backend_->enumerate(paths);
    for (std::size_t i = 0; i < paths.size(); ++i)
        list.push_back({static_cast<std::int32_t>(i + 1), limitPath(paths[i])});
    return complete ? 0 : 1;
}

int UsbChannel::countDevices(std::int32_t& count) {
    std::vector<std::wstring> paths;
    const bool complete = backend_->enumerate(paths);
    count = static_cast<std::int32_t>(paths.size());
    return complete ? 0 : 1;
}

int UsbChannel::openDevice(const UsbDeviceListEntry& device) {
    const std::wstring path = limitPath(device.devicePath);
    auto found = std::find_if(devices_.begin(), devices_.end(),
                              [&](const UsbDeviceRecord& r) { return r.devicePath == path; });
    if (found == devices_.end()) {
        devices_.push_back({0, path, nullptr});
        found = devices_.end() - 1;
    }
    UsbDeviceRecord& record = *found;

    std::vector<std::wstring> present;
    backend_->enumerate(present);
    for (std::size_t i = 0; i < present.size(); ++i) {
        if (limitPath(present[i]) != path)
            continue;
        if (record.isOpen())
            return 1;  // never opened twice on one channel
        if (auto handle = backend_->open(present[i])) {
            record.handle = std::move(handle);
            record.index = static_cast<std::int32_t>(i + 1);
            return 0;
        }
        // Held by another channel or failing: the search goes on.
    }
    return 1;
}

int UsbChannel::selectDevice(const UsbDeviceListEntry& device) {
    const std::wstring path = limitPath(device.devicePath);
    for (current_ = 0; current_ < devices_.size(); ++current_) {
        if (devices_[current_].devicePath == path) {
            selected_ = true;
            return 0;
        }
    }
    return 5;
}

int UsbChannel::closeDevice(const UsbDeviceListEntry& device) {
    const std::wstring path = limitPath(device.devicePath);
    for (auto& record : devices_) {
        if (record.devicePath == path && record.isOpen()) {
            closeRecord(record);
            return 0;
        }
    }
    return 5;
}

int UsbChannel::closeDeviceNoCase(const UsbDeviceListEntry& device) {
    const std::wstring path = limitPath(device.devicePath);
    auto found = std::find_if(devices_.begin(), devices_.end(), [&](const UsbDeviceRecord& r) {
        return usbPathEqualNoCase(r.devicePath, path);
    });
    if (found == devices_.end() || !found->isOpen())
        return 5;
    closeRecord(*found);
    return 0;
}

void UsbChannel::closeAll() {
    for (auto& record : devices_)
        closeRecord(record);
}

int UsbChannel::checkCurrent() const {
    if (!selected_ || current_ >= devices_.size())
        return 5;
    if (!devices_[current_].isOpen())
        return 4;
    return 0;
}

int UsbChannel::read(std::vector<std::uint8_t>& out, const std::stop_token& brk) {
    if (int rc = checkCurrent())
        return rc;
    UsbDeviceHandle& handle = *devices_[current_].handle;
    std::size_t got = kUsbTransferSize;
    while (got >= kUsbTransferSize) {
        got = 0;
        const std::size_t before = out.size();
        out.resize(before + kUsbTransferSize);
        const UsbIo io = handle.read(std::span(out).subspan(before, kUsbTransferSize), got, brk);
        got = io == UsbIo::done ? std::min(got, kUsbTransferSize) : 0;
        out.resize(before + got);
        if (io != UsbIo::done)
            return 1;
    }
    return 0;
}

int UsbChannel::write(const std::vector<std::uint8_t>& data, const std::stop_token& brk) {
    return write(data.data(), data.size(), brk);
}

int UsbChannel::write(const std::uint8_t* data, std::size_t size, const std::stop_token& brk) {
    if (int rc = checkCurrent())
        return rc;
    if (size == 0)
        return 0;
    if (size > kUsbTransferSize)
        return 3;
    std::size_t written = 0;
    switch (devices_[current_].handle->write({data, size}, written, brk)) {
        case UsbIo::done:
            return written == size ? 0 : 3;
        default:
            return 1;
    }
}

int UsbChannel::setTimeout(std::int32_t hundredNs) {
    if (hundredNs < 0)
        return 3;
    if (int rc = checkCurrent())
        return rc;
    return devices_[current_].handle->setTimeout(hundredNs) ? 0 : 1;
}

int UsbChannel::control(std::uint32_t code, std::vector<std::uint8_t>& out) {
    if (int rc = checkCurrent())
        return rc;
    // The time-out has its own operation; the other reserved code is never sent this way.
    if (code == kUsbSetTimeoutCode || code == kUsbReservedCode)
        return 1;
    std::vector<std::uint8_t> returned;
    if (!devices_[current_].handle->control(code, returned))
        return 1;
    if (returned.size() > kUsbTransferSize)
        returned.resize(kUsbTransferSize);
    out = std::move(returned);
    return 0;
}

void UsbChannel::clearRx() {
    rxPos_ = 0;
    rxEnd_ = 0;
}

void UsbChannel::fill(const std::stop_token& brk) {
    clearRx();
    fillMore(brk);
}

bool UsbChannel::fillMore(const std::stop_token& brk) {
    if (rxPos_ == rxEnd_)
        clearRx();
    if (checkCurrent() != 0)
        return false;
    UsbDeviceHandle& handle = *devices_[current_].handle;
    const std::size_t before = rxEnd_;
    // Transfers until a short one, as read does, but into the kept storage.
    for (std::size_t got = kUsbTransferSize; got >= kUsbTransferSize;) {
        if (rxBuffer_.size() < rxEnd_ + kUsbTransferSize)
            rxBuffer_.resize(rxEnd_ + kUsbTransferSize);
        got = 0;
        UsbIo io = UsbIo::failed;
        try {
            io = handle.read(std::span(rxBuffer_).subspan(rxEnd_, kUsbTransferSize), got, brk);
        } catch (const std::exception&) {
            io = UsbIo::failed;
        }
        if (io != UsbIo::done) {
            rxEnd_ = before;
            return false;
        }
        got = std::min(got, kUsbTransferSize);
        rxEnd_ += got;
    }
    return rxEnd_ > before;
}

void UsbChannel::fillIfEmpty(const std::stop_token& brk) {
    if (!hasData())
        fill(brk);
}

bool UsbChannel::readByte(std::uint8_t& byte, const std::stop_token& brk) {
    if (available() < 1)
        fill(brk);
    if (rxPos_ >= rxEnd_)
        return false;
    byte = rxBuffer_[rxPos_++];
    return true;
}

void UsbChannel::takeBytes(std::vector<std::uint8_t>& out, std::uint32_t n) {
    const std::size_t m = std::min<std::size_t>(n, rxEnd_ - rxPos_);
    if (m == 0)
        return;
    const auto from = rxBuffer_.begin() + static_cast<std::ptrdiff_t>(rxPos_);
    out.insert(out.end(), from, from + static_cast<std::ptrdiff_t>(m));
    rxPos_ += m;
}
