#include "documents/ProgressDlg.hpp"

#include <future>
#include <thread>

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::setTitle(std::wstring title) {
    std::lock_guard lock(mutex_);
    title_ = std::move(title);
}
void CProgressDlg::setMainText(std::wstring text) {
    std::lock_guard lock(mutex_);
    mainText_ = std::move(text);
}
void CProgressDlg::setRightText(std::wstring text) {
    std::lock_guard lock(mutex_);
    rightText_ = std::move(text);
}
void CProgressDlg::setPos(int percent) {
    std::lock_guard lock(mutex_);
    pos_ = percent;
}
std::wstring CProgressDlg::title() const {
    std::lock_guard lock(mutex_);
    return title_;
}
std::wstring CProgressDlg::mainText() const {
    std::lock_guard lock(mutex_);
    return mainText_;
}
std::wstring CProgressDlg::rightText() const {
    std::lock_guard lock(mutex_);
    return rightText_;
}
int CProgressDlg::pos() const {
    std::lock_guard lock(mutex_);
    return pos_;
}

int CProgressDlg::doModal(std::function<int(std::stop_token)> work) {
    cancelled_.store(false);
    {
        std::lock_guard lock(mutex_);
        tasks_.clear();
        workerDone_ = false;
        dialogThread_ = std::this_thread::get_id();
    }
    display_ = userServices()->startProgress(title(), mainText());
    modal_.store(true);
    int result = 2;
    {
        std::jthread worker([&](std::stop_token stop) {
            int r = 2;
            try {
                r = work(stop);
            } catch (...) {
                r = 2;
            }
            std::lock_guard lock(mutex_);
            result = r;
            workerDone_ = true;
            wake_.notify_all();
        });
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return workerDone_ || !tasks_.empty(); });
                if (tasks_.empty())
                    break;
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
        // The worker has returned; joined here, with no lock held.
    }
    modal_.store(false);
    display_.reset();
    return result;
}

void CProgressDlg::runOnDialogThread(const std::function<void()>& task) {
    if (!modal_.load() || std::this_thread::get_id() == dialogThread_) {
        task();
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    {
        std::lock_guard lock(mutex_);
        tasks_.emplace_back([&] {
            try {
                task();
            } catch (...) {
            }
            done.set_value();
        });
        wake_.notify_all();
    }
    finished.wait();
}

bool CProgressDlg::showProgress() {
    runOnDialogThread([this] {
        if (display_ && !display_->update(static_cast<std::uint64_t>(pos()), 100, rightText()))
            cancel();
    });
    return !isCancelled();
}

MessageAnswer CProgressDlg::message(std::wstring text, MessageIcon icon, MessageButtons buttons) {
    MessageAnswer answer = MessageAnswer::cancel;
    runOnDialogThread([&] {
        MessageOptions options;
        options.icon = icon;
        options.buttons = buttons;
        answer = userServices()->showMessage(text, options);
    });
    return answer;
}
