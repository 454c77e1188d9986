#pragma once
// Daily vibration exposure of a measurement from its three axes: the limit selection of the exposure
// settings and the calculation of the exposure results. A value that cannot be determined (a
// duration under one second where one is divided by or extrapolated from, a zero or negative
// acceleration, a limit that is never reached) is left absent: its bit stays clear.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/FixedPoint.hpp"
#include "core/base/VectorInfo.hpp"
#include "core/types/VLMResults.hpp"
#include "core/types/VibDoseInfo.hpp"
#include "core/types/VibDoseResults.hpp"

// Channels 1, 2, 3 (or 4, 5, 6 for the second axis triple) as X, Y, Z.
void setAxisChannels(VibDoseInfo& info, bool second);
// Weights of the X, Y and Z axes.
std::array<double, 3> getAxisFactors(const VibDoseInfo& info);
// The user's overall values; false (nothing written) unless the user values are switched on.
bool getUserLimits(const VibDoseInfo& info, double& haEAV, double& haELV, double& wbEAV, double& wbELV,
                   bool& wbEAVs2, bool& wbELVs2);
// The overall action and limit values that apply; false when the standard has no defaults and the
// user values are off.
bool getLimits(const VibDoseInfo& info, double& haEAV, double& haELV, double& wbEAV, double& wbELV,
               bool& wbEAVs2, bool& wbELVs2);
// The pair of values of the settings' exposure type.
bool getTypeLimits(const VibDoseInfo& info, double& eav, bool& eavS2, double& elv, bool& elvS2);
// The action and limit values of one axis (0-2; others are clamped) as an acceleration and a VDV
// value, with the rule that decides between them.
void getAxisLimits(const VibDoseInfo& info, int axis, double& eavA, double& eavV, double& elvA, double& elvV,
                   int& eavRule, int& elvRule);

// The calculation from the three axis results. False when an axis lacks its RMS or no limits are
// defined; the record is then not written.
bool calculateFromAxes(VibDoseResults& results, const VibDoseInfo& info, const VLMResults& x,
                       const VLMResults& y, const VLMResults& z, const VectorInfo* vectorInfo);

// Chooses the vector value of a whole-body exposure: the measured vector (when its settings select
// an axis), else with `useStandardVectorSum` the weighted vector sum, else the user's vector sum.
// `factorsOut` receives the axis weights of the chosen value. Answers whether a vector value is set.
bool setVectorValue(VibDoseResults& results, const VibDoseInfo& info, const VectorInfo& measVectorInfo,
                    const Db100* measuredVector, std::vector<Int100>* factorsOut, bool useStandardVectorSum,
                    const VectorInfo* sumVectorInfo);

// The calculation from a measurement: entry i of each list is channel i + 1; a channel's results
// hold `profileResults` (the first one is used, with its `resultsMask` and `vlmResults`), its
// settings `profilesInfo`. Unless `modelSkipsWeightingTest` (the models that do not report their
// human-vibration weighting), each axis must be weighted for the exposure type.
template <class ChannelResultsList, class ChannelInfoList>
bool calculate(VibDoseResults& results, const VibDoseInfo& info, const ChannelResultsList& channelResults,
               const ChannelInfoList& channelInfos, bool modelSkipsWeightingTest,
               const VectorInfo* vectorInfo) {
    results.clear();
    const std::array<std::int32_t, 3> channels{info.xAxisChannel, info.yAxisChannel, info.zAxisChannel};
    std::array<const VLMResults*, 3> axes{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t ch = channels[i];
        if (ch < 1 || static_cast<std::size_t>(ch) > channelResults.size() ||
            static_cast<std::size_t>(ch) > channelInfos.size())
            return false;
        const auto& chanResults = channelResults[static_cast<std::size_t>(ch - 1)];
        const auto& chanInfo = channelInfos[static_cast<std::size_t>(ch - 1)];
        if (chanResults.profileResults.empty() || chanInfo.profilesInfo.empty())
            return false;
        const auto& profile = chanResults.profileResults.front();
        if (!profile.resultsMask.test(1))  // the vibration-level-meter results
            return false;
        if (!modelSkipsWeightingTest) {
            const FilterType& filter = chanInfo.profilesInfo.front().filter;
            if (info.isHandArm() && !filter.isHandArmWeighting())
                return false;
            if (info.isWholeBody() && !filter.isWholeBodyWeighting())
                return false;
        }
        axes[i] = &profile.vlmResults;
    }
    return calculateFromAxes(results, info, *axes[0], *axes[1], *axes[2], vectorInfo);
}
