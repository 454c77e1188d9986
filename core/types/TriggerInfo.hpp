#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/FilterType.hpp"

// Trigger setup of a measurement, recorder, logger or event recording.
class TriggerInfo {
public:
    static constexpr unsigned int classVersion = 7;

    enum class RecordingMode : std::int32_t { Off = 0, Continuous = 1, OnTrigger = 2 };

    TriggerInfo() = default;
    TriggerInfo(const TriggerInfo&) = default;
    TriggerInfo& operator=(const TriggerInfo&) = default;
    virtual ~TriggerInfo() = default;

    // Every member except the real-time-clock start and stop, which differ from one measurement to
    // the next without making the trigger setups different.
    bool operator==(const TriggerInfo& other) const;

    // Resets each member that differs from the other's to a neutral value; always succeeds.
    bool restrictToCommon(const TriggerInfo& other);

    std::int32_t triggerChannel = 1;
    std::int32_t triggerMode = 0;
    std::int32_t triggerSource = 1;
    std::int32_t triggerOctSource = 0;
    Db10 triggerLevel = Db10::fromRaw(100);
    Db10 vecTriggerLevel = Db10::fromRaw(100);
    std::int32_t triggerPre = 0;
    std::int32_t triggerPost = 0;
    std::int32_t triggerGrad = 1;
    std::optional<bool> triggerOnMarker;
    std::optional<double> triggerPeriod;
    std::optional<FilterType> triggerFilter;       // version 1
    std::optional<RecordingMode> recordingMode;    // version 2
    std::optional<Db100> triggerDecay;             // version 3
    DateTimeSpan rtcStart;                         // version 4
    DateTimeSpan rtcStop;                          // version 4
    std::optional<std::uint32_t> conditionFlags1;  // version 5
    std::optional<std::uint32_t> conditionFlags2;  // version 5
    std::optional<std::int32_t> triggerProfile;    // version 5
    std::optional<DateTimeSpan> gvEventDuration;   // version 6
    std::optional<Db100> gvReductionFactor;        // version 6
    std::optional<std::int32_t> gvEventNo;         // version 7
    std::optional<std::int32_t> gvTriggerNo;       // version 7
    std::optional<std::wstring> gvEventName;       // version 7
};
