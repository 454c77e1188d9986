#include "documents/SessionTimeAxes.hpp"

#include <algorithm>
#include <numeric>
#include <set>

#include "core/base/TimeRange.hpp"

std::optional<std::int64_t> commonStepOf(const std::vector<std::int64_t>& first,
                                         const std::vector<std::int64_t>& second) {
    if (first.empty())
        return std::nullopt;
    std::int64_t step = 0;
    for (std::int64_t s : first)
        step = std::gcd(step, s);
    for (std::int64_t s : second)
        step = std::gcd(step, s);
    return step < 1000 ? 1000 : step;
}

std::int64_t roundUpToStep(std::int64_t duration, std::int64_t step) {
    if (step <= 0 || duration <= 0)
        return duration > 0 ? duration : 0;
    return (duration + step - 1) / step * step;
}

std::int64_t aggregationFor(std::int64_t aggregatedStep, std::int64_t newMinStep) {
    if (newMinStep <= 0)
        return 1;
    const std::int64_t k = aggregatedStep / newMinStep;
    return k < 1 ? 1 : k;
}

SeqCommon commonAxisOf(DateTimeSpan start, std::int64_t duration, std::int64_t step) {
    if (step < 1)
        step = 1;
    const std::int64_t rounded = roundUpToStep(duration, step);
    SeqCommon axis;
    axis.addPeriod(SeqPeriod(start, DateTimeSpan(step), 0, rounded / step, 0, DateTimeSpan(0)));
    axis.setDuration(DateTimeSpan(rounded), false);
    return axis;
}

std::vector<std::int64_t> distinctSteps(const std::vector<const SeqCommon*>& axes) {
    std::set<std::int64_t> steps;
    for (const SeqCommon* axis : axes)
        if (axis)
            for (const SeqPeriod& p : axis->getPeriods())
                if (p.recsCount > 0 && p.step.GetTotalMilliseconds() > 0)
                    steps.insert(p.step.GetTotalMilliseconds());
    return {steps.begin(), steps.end()};
}

std::optional<std::int64_t> sessionStepOf(const SessionAxesSource& source, double& stepRatio) {
    stepRatio = 1.0;
    std::int64_t step = 0;
    if (source.multiFile) {
        const std::optional<std::int64_t> common = commonStepOf(source.firstSteps, source.secondSteps);
        if (!common)
            return std::nullopt;
        step = *common;
        stepRatio = static_cast<double>(source.firstSteps.back()) / static_cast<double>(step);
    } else {
        step = source.loggerStep > 0 ? source.loggerStep : source.resultsStep;
        // Without any step there is nothing to lay the records out on.
        if (step <= 0)
            return std::nullopt;
    }
    return step;
}

void buildSessionAxis(const std::vector<const SeqCommon*>& axes, std::int64_t step, SeqCommon& out) {
    step = std::max<std::int64_t>(step, 1);
    TimeRange covered;
    DateTimeSpan start(1);
    std::int64_t duration = 0;
    bool first = true;
    for (const SeqCommon* axis : axes) {
        // An axis without records is only a pause: it adds nothing to cover.
        if (!axis || axis->getRecsCount() <= 0)
            continue;
        start = first ? axis->getStartTime() : std::min(start, axis->getStartTime());
        first = false;
        duration = std::max(duration, axis->getDuration().GetTotalMilliseconds());
        std::vector<DateTimeSpan> spans;
        axis->getPeriodRanges(spans, true);
        for (std::size_t i = 0; i + 1 < spans.size(); i += 2)
            covered.add(spans[i], spans[i + 1]);
    }
    joinNearRanges(covered);
    SeqCommon::buildFromSpans(covered, start, DateTimeSpan(roundUpToStep(duration, step)), DateTimeSpan(step),
                              out, true);
}
