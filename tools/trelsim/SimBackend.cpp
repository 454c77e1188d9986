#include "tools/trelsim/SimBackend.hpp"

#include <algorithm>

#include "tools/trelsim/SimInstrument.hpp"

class SimBackend::Handle final : public UsbDeviceHandle {
public:
    Handle(SimBackend& backend, Slot& slot) : backend_(backend), slot_(slot) {}
    ~Handle() override {
        std::lock_guard lock(backend_.mutex_);
        slot_.held = false;
    }

    UsbIo read(std::span<std::uint8_t> buffer, std::size_t& got, const std::stop_token& brk) override {
        got = 0;
        std::unique_lock lock(backend_.mutex_);
        if (backend_.gone(slot_))
            return UsbIo::failed;
        if (brk.stop_requested())
            return UsbIo::broken;
        if (slot_.device->hung) {
            // No answer: the transfer ends with the driver's time-out, or with the break.
            const std::uint64_t wait = static_cast<std::uint64_t>(slot_.timeout) / 10000;
            lock.unlock();
            backend_.clock_->sleepMs(wait, brk);
            lock.lock();
            if (brk.stop_requested())
                return UsbIo::broken;
            return backend_.gone(slot_) ? UsbIo::failed : UsbIo::done;
        }
        got = slot_.device->takeOutput(buffer, backend_.clock_->nowMs());
        return UsbIo::done;
    }

    UsbIo write(std::span<const std::uint8_t> data, std::size_t& written,
                const std::stop_token& brk) override {
        written = 0;
        std::lock_guard lock(backend_.mutex_);
        if (backend_.gone(slot_) || data.size() > kUsbTransferSize)
            return UsbIo::failed;
        if (brk.stop_requested())
            return UsbIo::broken;
        slot_.device->hostWrites.push_back(data.size());
        slot_.device->hostWrite(data, backend_.clock_->nowMs());
        written = data.size();
        return UsbIo::done;
    }

    bool setTimeout(std::int32_t hundredNs) override {
        std::lock_guard lock(backend_.mutex_);
        if (backend_.gone(slot_))
            return false;
        slot_.timeout = hundredNs;
        return true;
    }

    bool control(std::uint32_t code, std::vector<std::uint8_t>& out) override {
        std::lock_guard lock(backend_.mutex_);
        if (backend_.gone(slot_) || code != kUsbResetCode)
            return false;
        slot_.device->reset();
        out.clear();
        return true;
    }

private:
    SimBackend& backend_;
    Slot& slot_;
};

SimBackend::~SimBackend() = default;

bool SimBackend::gone(const Slot& slot) const {
    if (!slot.plugged)
        return true;
    return slot.instrument && slot.instrument->unplugged;
}

std::wstring SimBackend::plug(std::shared_ptr<SimDevice> device) {
    std::lock_guard lock(mutex_);
    if (Slot* slot = findSlot(device)) {
        slot->plugged = true;
        if (auto* unit = dynamic_cast<SimInstrument*>(device.get()))
            unit->unplugged = false;
        return slot->path;
    }
    auto slot = std::make_unique<Slot>();
    slot->path = L"usb:SIM-" + std::to_wstring(nextNumber_++);
    slot->instrument = dynamic_cast<SimInstrument*>(device.get());
    slot->device = std::move(device);
    slots_.push_back(std::move(slot));
    return slots_.back()->path;
}

void SimBackend::unplug(const std::shared_ptr<SimDevice>& device) {
    std::lock_guard lock(mutex_);
    if (Slot* slot = findSlot(device))
        slot->plugged = false;
}

SimBackend::Slot* SimBackend::findSlot(const std::shared_ptr<SimDevice>& device) const {
    for (const auto& slot : slots_) {
        if (slot->device == device)
            return slot.get();
    }
    return nullptr;
}

bool SimBackend::enumerate(std::vector<std::wstring>& paths) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& slot : slots_) {
        if (gone(*slot))
            continue;
        if (failEnumerationAfter >= 0 && n >= failEnumerationAfter)
            return false;
        paths.push_back(slot->path);
        ++n;
    }
    return true;
}

std::unique_ptr<UsbDeviceHandle> SimBackend::open(const std::wstring& path) {
    std::lock_guard lock(mutex_);
    for (const auto& slot : slots_) {
        if (slot->path != path || gone(*slot))
            continue;
        if (slot->held)
            return nullptr;
        slot->held = true;
        return std::make_unique<Handle>(*this, *slot);
    }
    return nullptr;
}

std::int32_t SimBackend::transferTimeout(const std::shared_ptr<SimDevice>& device) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = findSlot(device);
    return slot ? slot->timeout : 0;
}

bool SimBackend::isHeld(const std::shared_ptr<SimDevice>& device) const {
    std::lock_guard lock(mutex_);
    const Slot* slot = findSlot(device);
    return slot && slot->held;
}
