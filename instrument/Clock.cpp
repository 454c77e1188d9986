#include "instrument/Clock.hpp"

#include <chrono>
#include <condition_variable>

std::uint64_t SteadyClock::nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SteadyClock::sleepMs(std::uint64_t ms, std::stop_token stop) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock lock(m);
    cv.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
}

Clock& steadyClock() {
    static SteadyClock clock;
    return clock;
}

std::uint64_t VirtualClock::nowMs() {
    return now_.load();
}

void VirtualClock::sleepMs(std::uint64_t ms, std::stop_token stop) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = now_ + ms;
    for (;;) {
        if (stop.stop_requested())
            return;
        auto next = actions_.begin();
        if (next == actions_.end() || next->first > target)
            break;
        if (next->first > now_.load())
            now_.store(next->first);
        auto action = std::move(next->second);
        actions_.erase(next);
        lock.unlock();
        action();
        lock.lock();
    }
    if (target > now_.load())
        now_.store(target);
}

void VirtualClock::at(std::uint64_t atMs, std::function<void()> action) {
    std::lock_guard lock(mutex_);
    actions_.emplace(atMs, std::move(action));
}
