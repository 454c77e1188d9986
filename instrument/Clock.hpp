#pragma once
// The clock of the instrument layers. Every wait of the link and the command protocol (reply
// time-outs, the 5-s limits of routed exchanges, polling pauses) asks this clock for the time and
// sleeps through it, so that tests run those waits in virtual time and never sleep.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds on a monotonic scale; only differences mean anything.
    virtual std::uint64_t nowMs() = 0;
    // Sleeps `ms`, returning early when `stop` is requested meanwhile.
    virtual void sleepMs(std::uint64_t ms, std::stop_token stop = {}) = 0;
};

// The steady clock of the machine.
class SteadyClock final : public Clock {
public:
    std::uint64_t nowMs() override;
    void sleepMs(std::uint64_t ms, std::stop_token stop = {}) override;
};

// The program's clock; the instrument objects use it unless given another.
Clock& steadyClock();

// Virtual time for tests: a sleep moves the time on at once. Actions scheduled for a time run, on the
// sleeping thread and in time order, when a sleep passes that time; a sleep whose stop is requested by
// such an action ends at the action's time.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::uint64_t startMs = 1'000'000) : now_(startMs) {}

    std::uint64_t nowMs() override;
    void sleepMs(std::uint64_t ms, std::stop_token stop = {}) override;

    // Moves the time on by `ms` as a sleep would.
    void advance(std::uint64_t ms) { sleepMs(ms); }
    // Runs `action` when the time reaches `atMs` (at once by the next sleep when it has passed).
    void at(std::uint64_t atMs, std::function<void()> action);
    void after(std::uint64_t ms, std::function<void()> action) { at(nowMs() + ms, std::move(action)); }

private:
    std::mutex mutex_;                // guards the actions and every change of the time
    std::atomic<std::uint64_t> now_;  // read without the lock: every wait asks for the time
    std::multimap<std::uint64_t, std::function<void()>> actions_;
};
