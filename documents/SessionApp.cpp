#include "documents/SessionApp.hpp"

#include <atomic>

#include "documents/Document.hpp"

void SessionApp::updateViews(vm::platform::Document& document, long hint) {
    document.UpdateAllViews(nullptr, hint);
}

namespace {
SessionApp nullApp;
std::atomic<SessionApp*> installed{nullptr};
}  // namespace

SessionApp& sessionApp() {
    SessionApp* app = installed.load();
    return app ? *app : nullApp;
}

SessionApp* setSessionApp(SessionApp* app) noexcept {
    return installed.exchange(app);
}
