#include "core/types/SpectrumInfo.hpp"

#include <array>

#include "core/base/ResString.hpp"

namespace {

constexpr unsigned unknownText = 3304;

}  // namespace

std::wstring SpectrumInfo::getWindowText(std::int32_t window) {
    // Code 0 is no window; 5954 is not a window text.
    static constexpr std::array<unsigned, 20> ids = {0,    3349, 3350, 3351, 3352, 5946, 5947,
                                                     5948, 5949, 5950, 5951, 5952, 5953, 5955,
                                                     5956, 5957, 5958, 5959, 5960, 5961};
    if (window == 0)
        return {};
    if (window < 0 || window >= static_cast<std::int32_t>(ids.size()))
        return LoadResString(unknownText);
    return LoadResString(ids[window]);
}

std::wstring SpectrumInfo::getAveragingText(std::int32_t averaging) {
    switch (averaging) {
        case 0:
            return LoadResString(3353);
        case 1:
            return LoadResString(3442);
        default:
            return LoadResString(unknownText);
    }
}

std::wstring SpectrumInfo::getRmsDetectorText(std::int32_t detector) {
    switch (detector) {
        case linear:
            return LoadResString(3353);
        case fast:
            return LoadResString(3411);
        case slow:
            return LoadResString(3412);
        default:
            return LoadResString(unknownText);
    }
}

std::wstring SpectrumInfo::getLoggerMaskText(std::int32_t mask, bool acousticChannel) {
    struct Bit {
        std::int32_t bit;
        unsigned levelName;
        unsigned signalName;
    };
    static constexpr std::array<Bit, 4> bits = {{{loggerRms, 3363, 3347},
                                                 {loggerPeak, 3348, 5795},
                                                 {loggerMin, 3361, 5800},
                                                 {loggerMax, 3360, 5799}}};
    std::wstring text;
    for (const Bit& b : bits) {
        if ((mask & b.bit) == 0)
            continue;
        if (!text.empty())
            text += L", ";
        text += LoadResString(acousticChannel ? b.levelName : b.signalName);
    }
    return text.empty() ? std::wstring(L"-") : text;
}

namespace {

template <class T>
void clearIfDifferent(std::optional<T>& mine, const std::optional<T>& theirs) {
    if (mine != theirs)
        mine.reset();
}

}  // namespace

bool SpectrumInfo::merge(const SpectrumInfo& o) {
    if (filter != o.filter || window != o.window || winFactor != o.winFactor || band != o.band ||
        bandPreset != o.bandPreset || averaging != o.averaging || samplingRate != o.samplingRate)
        return false;
    loggerMask |= o.loggerMask;
    clearIfDifferent(winParam, o.winParam);
    clearIfDifferent(rmsDetector, o.rmsDetector);
    clearIfDifferent(timeConst, o.timeConst);
    clearIfDifferent(extra1, o.extra1);
    clearIfDifferent(extra2, o.extra2);
    clearIfDifferent(extra3, o.extra3);
    clearIfDifferent(bandBase, o.bandBase);
    return true;
}
