#include "core/engine/SeqAgregFunc.hpp"

#include <algorithm>
#include <array>

#include "core/types/BandReduction.hpp"
#include "core/types/SettingsInfo.hpp"

namespace {

// Simple types reduced by energy mean (sorted). Maximum and minimum follow the spectrum records' own
// kind lists.
constexpr std::array rmsTypes = {
    4,   6,   11,  12,  13,  14,  21,  23,  32,    33,    38,    39,    46,    67,    84,    85,    90,   92,
    93,  94,  95,  96,  97,  159, 160, 161, 164,   192,   198,   217,   232,   235,   243,   244,   245,  247,
    248, 250, 269, 281, 285, 286, 287, 288, 16405, 16406, 16407, 16408, 16415, 16428, 16429, 16430, 16435};
constexpr int lavType = 19;
// Clock-interval kinds averaged only as plain values.
constexpr int ltm3Type = 8;
constexpr int lteqType = 9;

template <std::size_t N>
bool contains(const std::array<int, N>& sorted, int code) {
    return std::binary_search(sorted.begin(), sorted.end(), code);
}

}  // namespace

const DoseMeterInfo* agregDoseMeterInfo(const SeqInfo& info) {
    if (info.settingsInfo == nullptr)
        return nullptr;
    return &info.settingsInfo->measureInfo.doseMeterInfo;
}

SpectrumReduction spectrumReduction(const ComplexResultType& kind, bool octave) {
    const int simple = kind.simple_type;
    if (contains(rmsTypes, simple) || ((simple == ltm3Type || simple == lteqType) && kind.complex_type == 0))
        return SpectrumReduction::rms;
    if (isPeakSpectrumKind(simple))
        return SpectrumReduction::peak;
    if (isMinSpectrumKind(simple))
        return SpectrumReduction::min;
    if (octave && simple == lavType)
        return SpectrumReduction::lav;
    return SpectrumReduction::none;
}
