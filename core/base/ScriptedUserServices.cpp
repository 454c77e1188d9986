#include "core/base/ScriptedUserServices.hpp"

class ScriptedUserServices::Progress : public ProgressDialog {
public:
    explicit Progress(ScriptedUserServices& owner) : owner_(owner) {}
    bool update(std::uint64_t done, std::uint64_t total, std::wstring_view message) override {
        return owner_.recordStep({done, total, std::wstring(message)});
    }

private:
    ScriptedUserServices& owner_;
};

void ScriptedUserServices::scriptAnswers(std::initializer_list<MessageAnswer> answers) {
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), answers);
}

std::vector<ScriptedUserServices::Message> ScriptedUserServices::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

std::vector<ScriptedUserServices::ProgressStep> ScriptedUserServices::progressSteps() const {
    std::lock_guard lock(mutex_);
    return steps_;
}

MessageAnswer ScriptedUserServices::showMessage(std::wstring_view text, const MessageOptions& options) {
    std::lock_guard lock(mutex_);
    messages_.push_back({std::wstring(text), options});
    if (answers_.empty()) {
        return defaultAnswer;
    }
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::unique_ptr<ProgressDialog> ScriptedUserServices::startProgress(std::wstring_view, std::wstring_view) {
    return std::make_unique<Progress>(*this);
}

void ScriptedUserServices::callOnMainThread(std::function<void()> action) {
    if (action) {
        action();
    }
}

bool ScriptedUserServices::recordStep(ProgressStep step) {
    std::lock_guard lock(mutex_);
    steps_.push_back(std::move(step));
    if (cancelAtUpdate != 0 && steps_.size() >= cancelAtUpdate) {
        cancelled_ = true;
    }
    return !cancelled_;
}
