#pragma once
// How the headless libraries reach the user: message boxes and questions, progress with a cancel
// button, and calls that must run on the main thread. The application installs services over its
// toolkit at start-up; tests install ScriptedUserServices. Until then a default stands in that writes
// messages to the diagnostic log, answers questions with the refusing choice (cancel / no), never
// cancels progress and runs main-thread calls at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

enum class MessageIcon { none, information, warning, error, question };
enum class MessageButtons { ok, okCancel, yesNo, yesNoCancel };
enum class MessageAnswer { ok, cancel, yes, no };

struct MessageOptions {
    std::wstring caption;  // empty: the program's name
    MessageIcon icon = MessageIcon::none;
    MessageButtons buttons = MessageButtons::ok;
};

// A progress display with a cancel button, open while the object lives.
class ProgressDialog {
public:
    virtual ~ProgressDialog() = default;
    // Shows how far the work is; answers false once the user asked to stop.
    virtual bool update(std::uint64_t done, std::uint64_t total, std::wstring_view message = {}) = 0;
};

class UserServices {
public:
    virtual ~UserServices() = default;
    // Modal: returns when the user has answered. Main thread only.
    virtual MessageAnswer showMessage(std::wstring_view text, const MessageOptions& options) = 0;
    virtual std::unique_ptr<ProgressDialog> startProgress(std::wstring_view title,
                                                          std::wstring_view message) = 0;
    // Runs `action` on the main thread, later or at once; callable from any thread.
    virtual void callOnMainThread(std::function<void()> action) = 0;
    // Lets the user interface catch up during long work on the main thread.
    virtual void yield() {}
};

// The installed services (the default when none is installed). Safe from any thread.
std::shared_ptr<UserServices> userServices();

// Installs services for every later call (null goes back to the default) and returns the ones before.
std::shared_ptr<UserServices> setUserServices(std::shared_ptr<UserServices> services);

// Short forms over the installed services.
MessageAnswer showMessage(std::wstring_view text, const MessageOptions& options = {});
