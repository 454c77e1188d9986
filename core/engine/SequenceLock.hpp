#pragma once
// The reader/writer lock of a sequence.
//
// Rule for everyone who adds operations to Sequence<R,I>: a public operation takes the lock with one of
// the holds below at its entry and keeps it for its whole run. The holds are re-entrant per thread: when
// the calling thread already holds the lock (an outer read calls an inner one, a total calls the readers)
// the inner hold takes nothing, so a thread never queues behind a writer that waits for the thread's own
// outer hold. Inner code therefore never calls lock_shared() directly.
//
// - SharedHold: reads. Any number of threads at once.
// - UpgradableHold: reads that may later need to write (totals). At most one thread at a time holds it;
//   it reads alongside SharedHolds.
// - ExclusiveHold: changes (value edits, restoring the axis). Taking it while this thread holds the lock
//   shared would wait for itself forever, so that throws std::logic_error instead.
// A thread must not join another thread that waits for this lock while it holds it.
//
// Writers are preferred: once a writer waits, new outer reads wait behind it, so that views reading all
// the time cannot hold an edit off for good. Inner holds take nothing and so never wait.

#include <condition_variable>
#include <mutex>

class SequenceLock {
public:
    enum class Mode { None, Shared, Upgradable, Exclusive };

    SequenceLock() = default;
    SequenceLock(const SequenceLock&) = delete;
    SequenceLock& operator=(const SequenceLock&) = delete;

    // The mode in which the calling thread holds this lock.
    Mode heldMode() const;

    class SharedHold {
    public:
        explicit SharedHold(const SequenceLock& lock);
        ~SharedHold();
        SharedHold(const SharedHold&) = delete;
        SharedHold& operator=(const SharedHold&) = delete;

    private:
        const SequenceLock* taken;
    };

    class UpgradableHold {
    public:
        explicit UpgradableHold(const SequenceLock& lock);
        ~UpgradableHold();
        UpgradableHold(const UpgradableHold&) = delete;
        UpgradableHold& operator=(const UpgradableHold&) = delete;

    private:
        const SequenceLock* taken;
    };

    class ExclusiveHold {
    public:
        explicit ExclusiveHold(SequenceLock& lock);
        ~ExclusiveHold();
        ExclusiveHold(const ExclusiveHold&) = delete;
        ExclusiveHold& operator=(const ExclusiveHold&) = delete;

    private:
        SequenceLock* taken;
    };

private:
    void enter(Mode mode) const;
    void leave() const;

    // A shared mutex that lets a waiting writer in before new readers.
    void lockShared() const;
    void unlockShared() const;
    void lockExclusive();
    void unlockExclusive();

    mutable std::mutex state;
    mutable std::condition_variable readersMayEnter;
    mutable std::condition_variable writerMayEnter;
    mutable int readers = 0;
    mutable int waitingWriters = 0;
    mutable bool writing = false;
    mutable std::mutex upgradeMutex;
};
