#include "core/engine/SequenceLock.hpp"

#include "core/engine/AgregInterruption.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// The locks this thread holds, with the mode of the outermost hold. Few at a time: a read of one
// sequence, sometimes of a source beside it.
thread_local std::vector<std::pair<const SequenceLock*, SequenceLock::Mode>> heldLocks;
// Set on threads that work for readers who may be waiting for them under their hold.
thread_local bool helpsReaders = false;
thread_local std::stop_token helperStop;

}  // namespace

SequenceLock::Mode SequenceLock::heldMode() const {
    for (const auto& [lock, mode] : heldLocks) {
        if (lock == this) {
            return mode;
        }
    }
    return Mode::None;
}

void SequenceLock::lockShared() const {
    std::unique_lock guard(state);
    if (helpsReaders) {
        if (!readersMayEnter.wait(guard, helperStop, [this] { return !writing; }))
            throw AgregInterrupted{};
    } else {
        readersMayEnter.wait(guard, [this] { return !writing && waitingWriters == 0; });
    }
    ++readers;
}

void SequenceLock::unlockShared() const {
    std::unique_lock guard(state);
    if (--readers == 0 && waitingWriters > 0) {
        writerMayEnter.notify_one();
    }
}

void SequenceLock::lockExclusive() {
    std::unique_lock guard(state);
    ++waitingWriters;
    writerMayEnter.wait(guard, [this] { return !writing && readers == 0; });
    --waitingWriters;
    writing = true;
}

void SequenceLock::unlockExclusive() {
    std::unique_lock guard(state);
    writing = false;
    generation.fetch_add(1, std::memory_order_acq_rel);
    if (waitingWriters > 0) {
        writerMayEnter.notify_one();
    }
    // Readers re-check: with writers waiting only helpers enter.
    readersMayEnter.notify_all();
}

SequenceLock::ReaderHelperScope::ReaderHelperScope(std::stop_token stop)
    : previous(std::exchange(helpsReaders, true)), previousStop(std::exchange(helperStop, std::move(stop))) {}

SequenceLock::ReaderHelperScope::~ReaderHelperScope() {
    helpsReaders = previous;
    helperStop = std::move(previousStop);
}

void SequenceLock::enter(Mode mode) const {
    heldLocks.emplace_back(this, mode);
}

void SequenceLock::leave() const {
    const auto it = std::find_if(heldLocks.rbegin(), heldLocks.rend(),
                                 [this](const auto& entry) { return entry.first == this; });
    if (it != heldLocks.rend()) {
        heldLocks.erase(std::next(it).base());
    }
}

SequenceLock::SharedHold::SharedHold(const SequenceLock& lock) : taken(nullptr) {
    if (lock.heldMode() != Mode::None) {
        return;
    }
    lock.lockShared();
    lock.enter(Mode::Shared);
    taken = &lock;
}

SequenceLock::SharedHold::~SharedHold() {
    if (taken != nullptr) {
        taken->leave();
        taken->unlockShared();
    }
}

SequenceLock::UpgradableHold::UpgradableHold(const SequenceLock& lock) : taken(nullptr) {
    const Mode held = lock.heldMode();
    if (held == Mode::Upgradable || held == Mode::Exclusive) {
        return;
    }
    if (held == Mode::Shared) {
        // Waiting for the upgrade mutex while holding the lock shared could wait for an upgrader that
        // waits for us.
        throw std::logic_error("SequenceLock: upgradable hold requested inside a shared hold");
    }
    lock.upgradeMutex.lock();
    lock.lockShared();
    lock.enter(Mode::Upgradable);
    taken = &lock;
}

SequenceLock::UpgradableHold::~UpgradableHold() {
    if (taken != nullptr) {
        taken->leave();
        taken->unlockShared();
        taken->upgradeMutex.unlock();
    }
}

SequenceLock::ExclusiveHold::ExclusiveHold(SequenceLock& lock) : taken(nullptr) {
    const Mode held = lock.heldMode();
    if (held == Mode::Exclusive) {
        return;
    }
    if (held != Mode::None) {
        throw std::logic_error("SequenceLock: exclusive hold requested inside a read");
    }
    lock.lockExclusive();
    lock.enter(Mode::Exclusive);
    taken = &lock;
}

SequenceLock::ExclusiveHold::~ExclusiveHold() {
    if (taken != nullptr) {
        taken->leave();
        taken->unlockExclusive();
    }
}
