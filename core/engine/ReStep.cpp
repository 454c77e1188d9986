#include "core/engine/ReStep.hpp"

#include <algorithm>

namespace restep {

bool hasRecordsWithoutStep(const SeqCommon& axis) {
    const auto& periods = axis.getPeriods();
    return std::any_of(periods.begin(), periods.end(),
                       [](const SeqPeriod& p) { return p.recsCount > 0 && p.step.span < 1; });
}

}  // namespace restep
