#include "core/types/RT60OctaveResult.hpp"

namespace {

template <class T>
bool take(std::int32_t mask, std::int32_t bit, const T& value, T& out) {
    if ((mask & bit) == 0)
        return false;
    out = value;
    return true;
}

}  // namespace

bool RT60OctaveResult::getValue(std::int32_t bit, DateTimeSpan& out) const {
    switch (bit) {
        case EDT:
            return take(resultsMask, bit, edt, out);
        case RT20:
            return take(resultsMask, bit, rt20, out);
        case RT30:
            return take(resultsMask, bit, rt30, out);
        case RTUser:
            return take(resultsMask, bit, rtUser, out);
        case RTResult:
            return take(resultsMask, bit, rtResult, out);
        default:
            return false;
    }
}

bool RT60OctaveResult::getIntValue(std::int32_t bit, int& out) const {
    switch (bit) {
        case NofEDT:
            return take(resultsMask, bit, nofEDT, out);
        case NofRT20:
            return take(resultsMask, bit, nofRT20, out);
        case NofRT30:
            return take(resultsMask, bit, nofRT30, out);
        case NofRTUser:
            return take(resultsMask, bit, nofRTUser, out);
        case CorrRatioEDT:
            return take(resultsMask, bit, corrRatioEDT, out);
        case CorrRatioRT20:
            return take(resultsMask, bit, corrRatioRT20, out);
        case CorrRatioRT30:
            return take(resultsMask, bit, corrRatioRT30, out);
        case CorrRatioRTUser:
            return take(resultsMask, bit, corrRatioRTUser, out);
        default:
            return false;
    }
}

bool RT60OctaveResult::getCorrCoef(std::int32_t bit, Int1000& out) const {
    switch (bit) {
        case CorrCoefEDT:
            return take(resultsMask, bit, corrCoefEDT, out);
        case CorrCoefRT20:
            return take(resultsMask, bit, corrCoefRT20, out);
        case CorrCoefRT30:
            return take(resultsMask, bit, corrCoefRT30, out);
        case CorrCoefRTUser:
            return take(resultsMask, bit, corrCoefRTUser, out);
        default:
            return false;
    }
}

bool RT60OctaveResult::getNonlinearParam(std::int32_t bit, Perm& out) const {
    switch (bit) {
        case NonlinearParamEDT:
            return take(resultsMask, bit, nonlinearParamEDT, out);
        case NonlinearParamRT20:
            return take(resultsMask, bit, nonlinearParamRT20, out);
        case NonlinearParamRT30:
            return take(resultsMask, bit, nonlinearParamRT30, out);
        case NonlinearParamRTUser:
            return take(resultsMask, bit, nonlinearParamRTUser, out);
        default:
            return false;
    }
}

bool RT60OctaveResult::getCurvaParam(std::int32_t bit, Perc& out) const {
    return bit == CurvaParam && take(resultsMask, bit, curvaParam, out);
}

void RT60OctaveResult::selectResult(std::int32_t allowed) {
    resultsMask |= RTResult;
    if (bRTResultUserDef)
        return;
    const struct {
        std::int32_t bit;
        const DateTimeSpan& value;
    } candidates[] = {{RTUser, rtUser}, {RT30, rt30}, {RT20, rt20}, {EDT, edt}};
    for (const auto& c : candidates) {
        // -1 ms and below mark a decay time that could not be determined.
        if ((resultsMask & c.bit) != 0 && (allowed & c.bit) != 0 && c.value.GetTotalMilliseconds() > -1) {
            rtResult = c.value;
            return;
        }
    }
    resultsMask &= ~RTResult;
}
