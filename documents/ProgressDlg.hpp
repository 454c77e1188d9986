#pragma once
// The modal progress dialog of a document's long operations, without a window. doModal runs the work
// on a worker thread and keeps the calling (main) thread in a loop that carries the worker's requests
// out: progress goes to the installed user services' progress display (whose cancel button cancels
// the dialog), messages and questions go to the user services on the calling thread. The worker ends
// the dialog by returning its result (1 success, 2 failure).
//
// The worker waits for each request it hands over, so the user sees progress and answers in the
// order the work produced them, and a cancel from a progress display reaches the worker's next
// progress callback.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "core/base/UserServices.hpp"

class CProgressDlg {
public:
    CProgressDlg() = default;
    CProgressDlg(const CProgressDlg&) = delete;
    CProgressDlg& operator=(const CProgressDlg&) = delete;
    ~CProgressDlg();

    void setTitle(std::wstring title);
    void setMainText(std::wstring text);
    void setRightText(std::wstring text);
    void setPos(int percent);

    std::wstring title() const;
    std::wstring mainText() const;
    std::wstring rightText() const;
    int pos() const;

    // Runs `work` on a worker thread until it returns; the caller's thread serves the worker's
    // requests meanwhile. Returns the worker's result; an exception escaping the worker gives 2.
    int doModal(std::function<int(std::stop_token)> work);
    bool isModal() const noexcept { return modal_.load(); }

    // Shows the dialog's texts and bar on the progress display; false once the user has cancelled.
    // From the worker: carried to the dialog's thread and waited for.
    bool showProgress();
    void cancel() noexcept { cancelled_.store(true); }
    bool isCancelled() const noexcept { return cancelled_.load(); }

    // A message box owned by the dialog; from the worker it runs on the dialog's thread.
    MessageAnswer message(std::wstring text, MessageIcon icon, MessageButtons buttons = MessageButtons::ok);

private:
    // Runs `task` on the dialog's thread and waits for it; at once when not modal or on that thread.
    void runOnDialogThread(const std::function<void()>& task);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    bool workerDone_ = false;
    std::atomic<bool> modal_{false};
    std::atomic<bool> cancelled_{false};
    std::thread::id dialogThread_;
    std::unique_ptr<ProgressDialog> display_;

    std::wstring title_;
    std::wstring mainText_;
    std::wstring rightText_;
    int pos_ = 0;
};
