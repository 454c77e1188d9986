#pragma once

#include <cstdint>
#include <optional>

// Channels of a seat transmissibility measurement: base and seat, overall and per axis.
class SeatInfo {
public:
    static constexpr unsigned int classVersion = 0;

    SeatInfo() = default;
    SeatInfo(const SeatInfo&) = default;
    SeatInfo& operator=(const SeatInfo&) = default;
    virtual ~SeatInfo() = default;

    bool operator==(const SeatInfo&) const = default;

    std::optional<std::int32_t> baseChannel;
    std::optional<std::int32_t> seatChannel;
    std::optional<std::int32_t> baseXChannel;
    std::optional<std::int32_t> seatXChannel;
    std::optional<std::int32_t> baseYChannel;
    std::optional<std::int32_t> seatYChannel;
    std::optional<std::int32_t> baseZChannel;
    std::optional<std::int32_t> seatZChannel;
};
