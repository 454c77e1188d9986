#pragma once
// User services for tests: records every message and progress step, answers from a script, and runs
// main-thread calls at once. Install it with setUserServices for the length of a test.

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/base/UserServices.hpp"

class ScriptedUserServices : public UserServices {
public:
    struct Message {
        std::wstring text;
        MessageOptions options;
    };
    struct ProgressStep {
        std::uint64_t done = 0;
        std::uint64_t total = 0;
        std::wstring message;
    };

    // Answers given to the next messages, in order; when they run out, `defaultAnswer`.
    void scriptAnswers(std::initializer_list<MessageAnswer> answers);
    MessageAnswer defaultAnswer = MessageAnswer::ok;
    // The progress update (counted from 1 over all progress displays) at which the user cancels; 0 never.
    std::size_t cancelAtUpdate = 0;

    std::vector<Message> messages() const;
    std::vector<ProgressStep> progressSteps() const;

    MessageAnswer showMessage(std::wstring_view text, const MessageOptions& options) override;
    std::unique_ptr<ProgressDialog> startProgress(std::wstring_view title,
                                                  std::wstring_view message) override;
    void callOnMainThread(std::function<void()> action) override;

private:
    class Progress;
    bool recordStep(ProgressStep step);

    mutable std::mutex mutex_;
    std::deque<MessageAnswer> answers_;
    std::vector<Message> messages_;
    std::vector<ProgressStep> steps_;
    bool cancelled_ = false;
};
