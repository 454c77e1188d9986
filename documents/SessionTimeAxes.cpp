#include "documents/SessionTimeAxes.hpp"

#include <numeric>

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
