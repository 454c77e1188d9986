#pragma once
// A device on the simulated USB bus (an instrument or a docking station), or an instrument seated in
// a dock: it takes the bytes the host writes and queues the bytes it sends, each with the time from
// which the host can read it.

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <vector>

class SimDevice {
public:
    virtual ~SimDevice() = default;

    // Bytes the host wrote to the device at time `now` (ms of the simulator's clock).
    virtual void hostWrite(std::span<const std::uint8_t> bytes, std::uint64_t now) = 0;
    // The driver's reset request (control 0x22201D): forgets what was half received or unsent.
    virtual void reset();

    // Up to `max` bytes that are ready at `now`, taken from the output.
    std::vector<std::uint8_t> takeOutput(std::size_t max, std::uint64_t now);
    // The same into a buffer (at most its size); the number of bytes taken.
    std::size_t takeOutput(std::span<std::uint8_t> buffer, std::uint64_t now);
    // Number of bytes ready at `now`.
    std::size_t readyBytes(std::uint64_t now) const;
    // Queues bytes that become readable at `at`; a serial line keeps its order, so bytes never become
    // readable before bytes queued earlier.
    void queueOutput(std::span<const std::uint8_t> bytes, std::uint64_t at);
    void queueOutput(const std::string& text, std::uint64_t at);
    void clearOutput() { output_.clear(); }

    // The device answers no IN transfer while hung: reads wait for the driver's time-out.
    bool hung = false;
    // Number of resets the driver was asked for.
    int resets = 0;
    // Sizes of the OUT transfers the host made, in order.
    std::vector<std::size_t> hostWrites;

private:
    struct Chunk {
        std::uint64_t at;
        std::vector<std::uint8_t> bytes;
        std::size_t pos = 0;
    };
    std::deque<Chunk> output_;
};
