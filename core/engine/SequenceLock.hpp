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
// the time cannot hold an edit off for good. Inner holds take nothing and so never wait. The one
// exception is a thread that works for readers (ReaderHelperScope): a reader may hold the lock while it
// waits for such a thread's work, so the helper's reads enter while a writer only waits (never while
// one writes); otherwise reader, waiting writer and helper would wait for each other.
//
// Every exclusive hold that ends advances writeGeneration(), so that work derived from the records (the
// aggregation levels) can tell whether a change came between.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>

class SequenceLock {
public:
    enum class Mode { None, Shared, Upgradable, Exclusive };

    SequenceLock() = default;
    SequenceLock(const SequenceLock&) = delete;
    SequenceLock& operator=(const SequenceLock&) = delete;

    // The mode in which the calling thread holds this lock.
    Mode heldMode() const;
    // Counts the exclusive holds that have ended. Stable while the caller holds the lock in any mode.
    std::uint64_t writeGeneration() const { return generation.load(std::memory_order_acquire); }

    // While it lives, shared holds of the calling thread (of any SequenceLock) do not queue behind
    // waiting writers, and one that waits for a writer to finish gives up with AgregInterrupted once
    // stop is requested on the token.
    class ReaderHelperScope {
    public:
        explicit ReaderHelperScope(std::stop_token stop);
        ~ReaderHelperScope();
        ReaderHelperScope(const ReaderHelperScope&) = delete;
        ReaderHelperScope& operator=(const ReaderHelperScope&) = delete;

    private:
        bool previous;
        std::stop_token previousStop;
    };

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
    mutable std::condition_variable_any readersMayEnter;
    mutable std::condition_variable writerMayEnter;
    mutable int readers = 0;
    mutable int waitingWriters = 0;
    mutable bool writing = false;
    mutable std::mutex upgradeMutex;
    std::atomic<std::uint64_t> generation{0};
};
