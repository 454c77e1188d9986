// The container-wide operations on time axes: moving every axis (with the settings, markers, events and
// part-file markers that count from the same start), the common record step, and one duration for all.

#include <algorithm>
#include <numeric>
#include <set>
#include <type_traits>
#include <vector>

#include "core/results/Results.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

// A calculated sequence keeps a data file of its own; its axis may be left out of a shift.
template <class T>
constexpr bool isCalculated = requires(T& e) {
    e.getSeqFile();
};

// The channel's event, wave-set and oscilloscope sequences count for steps and durations only when their
// axis is scaled.
template <class T>
constexpr bool isScaledWave = std::is_same_v<T, EventsWaveSequence> || std::is_same_v<T, WavesWaveSequence> ||
                              std::is_same_v<T, OscilloscopeWaveSequence>;

template <class T>
constexpr bool isSequence = requires(T& e) {
    e.getSeqCommon();
    e.getInfo();
};

struct ShiftTimeFunc {
    static constexpr bool takesWholeElements = true;
    DateTimeSpan delta;
    DateTime newStart;
    bool keepMeasureDate = false;
    bool anchorStart = false;
    bool skipCalculated = false;
    std::set<SeqCommon*> movedAxes;

    bool operator()(MarkerSequence& marker) {
        shiftSequence(marker);
        marker.marker().shift(delta);
        return true;
    }
    template <class T>
    bool operator()(T& element) {
        if constexpr (isSequence<T>) {
            if (!(isCalculated<T> && skipCalculated))
                shiftSequence(element);
        }
        return true;
    }
    template <class T>
    void shiftSequence(T& element) {
        if (const SettingsInfo* settings = element.getInfo()->settingsInfo;
            settings != nullptr && !keepMeasureDate) {
            // The caller hands the container's settings over for the call.
            MeasureInfo& m = const_cast<SettingsInfo*>(settings)->measureInfo;
            if (!m.realMeasDateTime)
                m.realMeasDateTime = m.measureDateTime;
            m.measureDateTime = newStart;
            m.measureDateTimeEx.fromDateTime(newStart);
        }
        SeqCommon* axis = element.getSeqCommon();
        if (axis == nullptr || !movedAxes.insert(axis).second)
            return;
        if (anchorStart)
            axis->shiftKeepingStart(delta);
        else
            axis->shift(delta);
    }
};

// The axis's duration in real time.
DateTimeSpan scaledDuration(const SeqCommon& axis) {
    const auto& k = axis.getScalingFactor();
    return k && *k != 0 ? DateTimeSpan(axis.getDuration().span / *k) : axis.getDuration();
}

bool unscaled(const SeqCommon& axis) {
    return !axis.getScalingFactor() || *axis.getScalingFactor() == 1;
}

struct StepsFunc {
    static constexpr bool takesWholeElements = true;
    std::set<DateTimeSpan> plainSteps;
    std::set<DateTimeSpan> flaggedSteps;
    DateTimeSpan longest;

    bool operator()(MarkerSequence&) { return true; }
    bool operator()(MergedSequence&) { return true; }
    template <class T>
    bool operator()(T& element) {
        if constexpr (isSequence<T>) {
            const SeqCommon* axis = element.getSeqCommon();
            if (axis == nullptr || (isScaledWave<T> && !axis->getScalingFactor()))
                return true;
            std::set<DateTimeSpan>& target =
                (element.getInfo()->resFlags & 0x2) != 0 ? flaggedSteps : plainSteps;
            if (unscaled(*axis))
                axis->collectSteps(target, false);
            longest = std::max(longest, scaledDuration(*axis));
        }
        return true;
    }
};

struct DurationFunc {
    static constexpr bool takesWholeElements = true;
    std::set<DateTimeSpan> steps;
    DateTimeSpan duration;
    bool collecting = true;

    void step(SeqCommon& axis, bool stepsWanted) {
        if (collecting) {
            if (stepsWanted && unscaled(axis))
                axis.collectSteps(steps, false);
            duration = std::max(duration, scaledDuration(axis));
        } else {
            axis.normalizeStart();
            axis.setDuration(duration, true);
        }
    }
    template <class T>
    bool operator()(T& element) {
        if constexpr (isSequence<T>) {
            SeqCommon* axis = element.getSeqCommon();
            if (axis == nullptr || (isScaledWave<T> && !axis->getScalingFactor()))
                return true;
            const std::int32_t kind = element.getInfo()->resultType.simple_type;
            step(*axis, kind != 61 && kind != 50 && kind != 98);
        }
        return true;
    }
};

DateTimeSpan gcdOfSpans(const std::vector<DateTimeSpan>& steps) {
    std::int64_t g = 0;
    for (DateTimeSpan s : steps)
        g = std::gcd(g, s.span);
    return DateTimeSpan(g);
}

}  // namespace

void Results::shiftTime(DateTimeSpan delta, const DateTime& newStart, bool skipCalculated) {
    ShiftTimeFunc shift{delta, newStart};
    shift.anchorStart = true;
    shift.skipCalculated = skipCalculated;
    forEachSequence(shift);
}

void Results::shiftTimeAxes(DateTimeSpan delta, const DateTime& newStart, bool keepMeasureDate) {
    ShiftTimeFunc shift{delta, newStart, keepMeasureDate};
    forEachSequence(shift);
    // The events and the part files count from the same start as the axes.
    eventsManager.shift(delta);
    fileNameMarkersManager.shift(delta.span);
    waveNameMarkersManager.shift(delta.span);
}

void Results::getCommonStep(DateTimeSpan& step, DateTimeSpan& longest) {
    StepsFunc steps;
    forEachSequence(steps);
    longest = steps.longest;
    const std::set<DateTimeSpan>& chosen = steps.plainSteps.empty() ? steps.flaggedSteps : steps.plainSteps;
    step = std::max(gcdOfSpans({chosen.begin(), chosen.end()}), DateTimeSpan(1));
}

void Results::alignTimeAxes(SettingsInfo& settings, SeqCommon* e1, SeqCommon* e2, SeqCommon* e3) {
    DurationFunc func;
    const std::pair<SeqCommon*, bool> extras[] = {{e1, true}, {e2, false}, {e3, true}};
    for (const auto& [axis, stepsWanted] : extras) {
        if (axis != nullptr && axis->getRecsCount() > 0)
            func.step(*axis, stepsWanted);
    }
    forEachSequence(func);
    func.collecting = false;
    for (const auto& [axis, stepsWanted] : extras) {
        if (axis != nullptr)
            func.step(*axis, stepsWanted);
    }
    forEachSequence(func);
    if (func.steps.empty() && settings.measureInfo.bufStep >= DateTimeSpan(1))
        return;
    settings.measureInfo.bufStep =
        std::max(gcdOfSpans({func.steps.begin(), func.steps.end()}), DateTimeSpan(1));
}
