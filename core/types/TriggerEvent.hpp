#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/OctaveResults.hpp"

// One trigger event of a measurement, attached to a marker period.
class TriggerEvent {
public:
    static constexpr unsigned int classVersion = 5;

    // A profile criterion: a time and two levels.
    using ProfCriterion = std::pair<DateTimeSpan, std::pair<Db100, Db100>>;

    TriggerEvent() = default;
    TriggerEvent(const TriggerEvent&) = default;
    TriggerEvent& operator=(const TriggerEvent&) = default;
    virtual ~TriggerEvent() = default;

    std::int32_t index = 0;
    std::optional<std::int32_t> channelNo;
    std::vector<Db100> values;
    std::vector<DateTimeSpan> times;
    std::vector<double> freqs;
    std::optional<DateTimeSpan> start;
    std::optional<DateTimeSpan> stop;
    std::int32_t type = 0;
    std::uint32_t flags = 0;
    std::optional<ProfCriterion> profCriterion1;
    std::optional<ProfCriterion> profCriterion2;
    std::vector<OctaveResults> octSpectrum;
};
