#include "parsers/TimeCorrection.hpp"

#include "core/storage/SeqCommon.hpp"
#include "parsers/SingleFile.hpp"

void ContinuousTimeCorrection::measure(const SingleFile& file, const SingleFile& firstFile,
                                       const SeqCommon& axis) {
    const DateTimeSpan actual = file.settInfo.measureInfo.measureDateTime -
                                firstFile.settInfo.measureInfo.measureDateTime + DateTimeSpan(1);
    measureOffsets(actual, axis);
}

void ContinuousTimeCorrection::measureOffsets(const DateTimeSpan& actual, const SeqCommon& axis) {
    actualOffset = actual;
    continuousOffset = actual;
    if (!axis.getPeriods().empty()) {
        const SeqPeriod& last = axis.getPeriods().back();
        continuousOffset = last.getStartTime() + last.getDurationWithBreak();
    }
}

bool ContinuousTimeCorrection::isContinuous() const {
    const DateTimeSpan gap = actualOffset - continuousOffset;
    return gap != DateTimeSpan(0) && gap <= tolerance;
}

DateTimeSpan ContinuousTimeCorrection::offset() const {
    return isContinuous() ? continuousOffset : actualOffset;
}

void ContinuousTimeCorrection::update() {
    if (isContinuous()) {
        const DateTimeSpan gap = actualOffset - continuousOffset;
        if (gap > DateTimeSpan(0))
            tolerance += gap;
    } else {
        tolerance = DateTimeSpan(defaultToleranceMs);
    }
}
