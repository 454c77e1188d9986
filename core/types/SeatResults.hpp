#pragma once

#include <optional>

#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Seat transmissibility of one record: overall and per-axis RMS and VDV values. A value the
// measurement did not give stays empty.
class SeatResults : public ResultBaseEx<SeqInfo> {
public:
    SeatResults() = default;
    explicit SeatResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    SeatResults(const SeatResults&) = default;
    SeatResults& operator=(const SeatResults&) = default;
    ~SeatResults() override = default;

    std::optional<double> rms;
    std::optional<double> vdv;
    std::optional<double> rms_x;
    std::optional<double> vdv_x;
    std::optional<double> rms_y;
    std::optional<double> vdv_y;
    std::optional<double> rms_z;
    std::optional<double> vdv_z;
};
