#include "tools/trelsim/SimDevice.hpp"

#include <algorithm>

void SimDevice::reset() {
    ++resets;
    clearOutput();
}

std::vector<std::uint8_t> SimDevice::takeOutput(std::size_t max, std::uint64_t now) {
    std::vector<std::uint8_t> out;
    while (out.size() < max && !output_.empty() && output_.front().at <= now) {
        Chunk& chunk = output_.front();
        const std::size_t n = std::min(max - out.size(), chunk.bytes.size() - chunk.pos);
        out.insert(out.end(), chunk.bytes.begin() + chunk.pos, chunk.bytes.begin() + chunk.pos + n);
        chunk.pos += n;
        if (chunk.pos == chunk.bytes.size())
            output_.pop_front();
    }
    return out;
}

std::size_t SimDevice::takeOutput(std::span<std::uint8_t> buffer, std::uint64_t now) {
    std::size_t taken = 0;
    while (taken < buffer.size() && !output_.empty() && output_.front().at <= now) {
        Chunk& chunk = output_.front();
        const std::size_t n = std::min(buffer.size() - taken, chunk.bytes.size() - chunk.pos);
        std::copy_n(chunk.bytes.begin() + static_cast<std::ptrdiff_t>(chunk.pos), n, buffer.begin() + taken);
        chunk.pos += n;
        taken += n;
        if (chunk.pos == chunk.bytes.size())
            output_.pop_front();
    }
    return taken;
}

std::size_t SimDevice::readyBytes(std::uint64_t now) const {
    std::size_t n = 0;
    for (const auto& chunk : output_) {
        if (chunk.at > now)
            break;
        n += chunk.bytes.size() - chunk.pos;
    }
    return n;
}

void SimDevice::queueOutput(std::span<const std::uint8_t> bytes, std::uint64_t at) {
    if (bytes.empty())
        return;
    if (!output_.empty())
        at = std::max(at, output_.back().at);
    output_.push_back({at, {bytes.begin(), bytes.end()}});
}

void SimDevice::queueOutput(const std::string& text, std::uint64_t at) {
    queueOutput(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), at);
}
