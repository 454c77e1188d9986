// LibusbApi over the real libusb-1.0. Transfers are asynchronous so that a break can cancel them:
// the calling thread handles the library's events until its own transfer completes.
#include <libusb.h>

#include <atomic>

#include "instrument/LibusbBackend.hpp"

namespace {

// The seam carries libusb's device pointers as integers, so that its fakes need no libusb.
libusb_device* asDevice(std::uintptr_t id) {
    return reinterpret_cast<libusb_device*>(id);  // NOLINT(performance-no-int-to-ptr): the seam's own ids
}

class SystemApi final : public LibusbApi {
public:
    explicit SystemApi(libusb_context* context) : context_(context) {}
    ~SystemApi() override {
        freeList();
        libusb_exit(context_);
    }

    bool devices(std::vector<Device>& out) override {
        std::lock_guard lock(listLock_);
        freeList();
        const ssize_t n = libusb_get_device_list(context_, &list_);
        if (n < 0) {
            list_ = nullptr;
            return false;
        }
        for (ssize_t i = 0; i < n; ++i) {
            libusb_device* device = list_[i];
            libusb_device_descriptor descriptor{};
            if (libusb_get_device_descriptor(device, &descriptor) != 0)
                continue;
            Device d;
            d.id = reinterpret_cast<std::uintptr_t>(device);
            d.bus = libusb_get_bus_number(device);
            std::uint8_t ports[8];
            const int count = libusb_get_port_numbers(device, ports, 8);
            if (count > 0)
                d.ports.assign(ports, ports + count);
            d.vendor = descriptor.idVendor;
            d.product = descriptor.idProduct;
            out.push_back(d);
        }
        return true;
    }

    bool bulkEndpoints(std::uintptr_t id, int interfaceNumber, std::uint8_t& in, std::uint8_t& out) override {
        libusb_config_descriptor* config = nullptr;
        if (libusb_get_active_config_descriptor(asDevice(id), &config) != 0)
            return false;
        bool haveIn = false;
        bool haveOut = false;
        for (int i = 0; i < config->bNumInterfaces; ++i) {
            const libusb_interface& iface = config->interface[i];
            for (int a = 0; a < iface.num_altsetting; ++a) {
                const libusb_interface_descriptor& alt = iface.altsetting[a];
                if (alt.bInterfaceNumber != interfaceNumber)
                    continue;
                for (int e = 0; e < alt.bNumEndpoints; ++e) {
                    const libusb_endpoint_descriptor& ep = alt.endpoint[e];
                    if ((ep.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                        continue;
                    if ((ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) && !haveIn) {
                        in = ep.bEndpointAddress;
                        haveIn = true;
                    } else if (!(ep.bEndpointAddress & LIBUSB_ENDPOINT_IN) && !haveOut) {
                        out = ep.bEndpointAddress;
                        haveOut = true;
                    }
                }
            }
        }
        libusb_free_config_descriptor(config);
        return haveIn && haveOut;
    }

    void* open(std::uintptr_t id) override {
        libusb_device_handle* handle = nullptr;
        if (libusb_open(asDevice(id), &handle) != 0)
            return nullptr;
        libusb_set_auto_detach_kernel_driver(handle, 1);
        return handle;
    }
    void close(void* handle) override { libusb_close(static_cast<libusb_device_handle*>(handle)); }
    bool claimInterface(void* handle, int interfaceNumber) override {
        return libusb_claim_interface(static_cast<libusb_device_handle*>(handle), interfaceNumber) == 0;
    }
    void releaseInterface(void* handle, int interfaceNumber) override {
        libusb_release_interface(static_cast<libusb_device_handle*>(handle), interfaceNumber);
    }
    bool resetDevice(void* handle) override {
        return libusb_reset_device(static_cast<libusb_device_handle*>(handle)) == 0;
    }

    Status bulkTransfer(void* handle, std::uint8_t endpoint, std::uint8_t* data, int length, int& transferred,
                        unsigned timeoutMs, std::stop_token brk) override {
        transferred = 0;
        libusb_transfer* transfer = libusb_alloc_transfer(0);
        if (!transfer)
            return Status::failed;
        int completed = 0;
        libusb_fill_bulk_transfer(
            transfer, static_cast<libusb_device_handle*>(handle), endpoint, data, length,
            [](libusb_transfer* t) { *static_cast<int*>(t->user_data) = 1; }, &completed, timeoutMs);
        if (libusb_submit_transfer(transfer) != 0) {
            libusb_free_transfer(transfer);
            return Status::failed;
        }
        {
            // Cancelling is safe from any thread; the completion then reports it.
            std::stop_callback cancel(brk, [transfer] { libusb_cancel_transfer(transfer); });
            while (!completed) {
                if (libusb_handle_events_completed(context_, &completed) != 0 && !completed) {
                    libusb_cancel_transfer(transfer);
                }
            }
        }
        transferred = transfer->actual_length;
        const libusb_transfer_status status = transfer->status;
        libusb_free_transfer(transfer);
        switch (status) {
            case LIBUSB_TRANSFER_COMPLETED:
                return Status::completed;
            case LIBUSB_TRANSFER_TIMED_OUT:
                return Status::timedOut;
            case LIBUSB_TRANSFER_CANCELLED:
                return brk.stop_requested() ? Status::cancelled : Status::failed;
            default:
                return Status::failed;
        }
    }

private:
    void freeList() {
        if (list_)
            libusb_free_device_list(list_, 1);
        list_ = nullptr;
    }

    libusb_context* context_;
    std::mutex listLock_;
    libusb_device** list_ = nullptr;
};

}  // namespace

std::shared_ptr<LibusbApi> LibusbApi::system() {
    libusb_context* context = nullptr;
    if (libusb_init(&context) != 0)
        return nullptr;
    return std::make_shared<SystemApi>(context);
}
