// The worker thread of TrelComm: queued commands run one after another on it and report their end.
#include "core/base/CommException.hpp"
#include "instrument/TrelComm.hpp"

void TrelComm::Submit(CommandRecord record) {
    {
        std::lock_guard lock(queueLock_);
        queue_.push_back(std::move(record));
    }
    queueSignal_.notify_all();
}

std::size_t TrelComm::queuedCommands() const {
    std::lock_guard lock(queueLock_);
    return queue_.size();
}

void TrelComm::emptyQueue() {
    std::lock_guard lock(queueLock_);
    queue_.clear();
}

void TrelComm::workerLoop(const std::stop_token& stop) {
    for (;;) {
        CommandRecord record;
        {
            std::unique_lock lock(queueLock_);
            if (!queueSignal_.wait(lock, stop, [&] { return !queue_.empty(); }))
                return;
            record = std::move(queue_.front());
            queue_.pop_front();
            currentKind_ = record.kind;
        }
        if (record.kind < 1 || record.kind > 26 || !record.run)
            continue;
        const std::uint32_t kind = record.kind;
        try {
            record.run(*this);
            if (listener_ && record.report)
                listener_.load()->OnCommandDone(nullptr, &kind);
        } catch (const CommBreakException& e) {
            if (listener_)
                listener_.load()->OnCommandDone(&e, &kind);
            emptyQueue();
        } catch (const std::exception& e) {
            IAsyncComm* told = kind == 13 && record.listener ? record.listener : listener_.load();
            if (told)
                told->OnCommandDone(&e, &kind);
            emptyQueue();
        }
    }
}
