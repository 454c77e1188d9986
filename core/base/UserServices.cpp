#include "core/base/UserServices.hpp"

#include <mutex>
#include <utility>

#include "core/base/DiagnosticLog.hpp"

namespace {

class NullProgress : public ProgressDialog {
public:
    bool update(std::uint64_t, std::uint64_t, std::wstring_view) override { return true; }
};

// With no one to ask, a question gets the answer that changes nothing.
class DefaultUserServices : public UserServices {
public:
    MessageAnswer showMessage(std::wstring_view text, const MessageOptions& options) override {
        std::wstring line = L"Message";
        if (!options.caption.empty()) {
            line += L" [" + options.caption + L"]";
        }
        line += L": ";
        line += text;
        logDiagnostic(line);
        switch (options.buttons) {
            case MessageButtons::ok:
                return MessageAnswer::ok;
            case MessageButtons::okCancel:
                return MessageAnswer::cancel;
            case MessageButtons::yesNo:
                return MessageAnswer::no;
            case MessageButtons::yesNoCancel:
                return MessageAnswer::cancel;
        }
        return MessageAnswer::cancel;
    }
    std::unique_ptr<ProgressDialog> startProgress(std::wstring_view, std::wstring_view) override {
        return std::make_unique<NullProgress>();
    }
    void callOnMainThread(std::function<void()> action) override {
        if (action) {
            action();
        }
    }
};

std::mutex servicesMutex;
std::shared_ptr<UserServices> installed;

std::shared_ptr<UserServices> defaultServices() {
    static const auto services = std::make_shared<DefaultUserServices>();
    return services;
}

}  // namespace

std::shared_ptr<UserServices> userServices() {
    std::lock_guard lock(servicesMutex);
    return installed ? installed : defaultServices();
}

std::shared_ptr<UserServices> setUserServices(std::shared_ptr<UserServices> services) {
    std::lock_guard lock(servicesMutex);
    auto before = std::exchange(installed, std::move(services));
    return before ? before : defaultServices();
}

MessageAnswer showMessage(std::wstring_view text, const MessageOptions& options) {
    return userServices()->showMessage(text, options);
}
