#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/base/VectorInfo.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/ListEx.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"
#include "core/types/VLMResults.hpp"
#include "core/types/VibDoseInfo.hpp"

class ChannelInfo;
struct UnitInfo;

// Daily vibration-exposure results computed from three axes or read from an instrument. Each value
// exists only while its bit is set in the 64-bit `vibDoseResultsMask`; a flag is given to the
// getters as its low and high words, a high word of -1 standing for 0.
//
// The calculation leaves a value that cannot be determined (a duration under one second where one is
// divided by or extrapolated from, a zero or negative acceleration, a limit that is never reached)
// absent: its bit stays clear.
class VibDoseResults : public ResultBaseEx<SeqInfo> {
public:
    // The result kind of the value of a 64-bit flag (a high word of -1 counts as 0).
    static ComplexResultType kindOfBit(std::uint32_t lowBits, std::int32_t highBits);
    // A value of the record as one of its three storage kinds.
    using ValueRef = std::variant<Db100*, std::int32_t*, DateTimeSpan*>;
    using ConstValueRef = std::variant<const Db100*, const std::int32_t*, const DateTimeSpan*>;
    // Called with a value and its low-word and high-word bits.
    using Visitor = std::function<void(ValueRef value, std::uint32_t lowBits, std::uint32_t highBits)>;
    using ConstVisitor =
        std::function<void(ConstValueRef value, std::uint32_t lowBits, std::uint32_t highBits)>;

    static constexpr std::uint64_t highWord(std::uint32_t bits) {
        return static_cast<std::uint64_t>(bits) << 32;
    }
    // The 64-bit flag of two words; a high word of -1 names no high-word bit.
    static constexpr std::uint64_t makeFlag(std::uint32_t lowBits, std::int32_t highBits) {
        return lowBits | (highBits == -1 ? 0 : highWord(static_cast<std::uint32_t>(highBits)));
    }

    VibDoseResults() = default;
    explicit VibDoseResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    VibDoseResults(const VibDoseResults&) = default;
    VibDoseResults& operator=(const VibDoseResults&) = default;
    ~VibDoseResults() override = default;

    // Empties the mask; the values stay as they are.
    void clear() { vibDoseResultsMask = 0; }

    // The mask as the two 32-bit words that stored records hold, low word (bits 0 to 31) first.
    std::uint32_t vibDoseMaskLow() const { return static_cast<std::uint32_t>(vibDoseResultsMask); }
    std::uint32_t vibDoseMaskHigh() const { return static_cast<std::uint32_t>(vibDoseResultsMask >> 32); }
    void setVibDoseMask(std::uint32_t low, std::uint32_t high) { vibDoseResultsMask = low | highWord(high); }

    bool getResult(std::uint32_t lowBits, std::int32_t highBits, Db100& out) const;
    bool getPoints(std::uint32_t lowBits, std::int32_t highBits, int& out) const;
    bool getSpan(std::uint32_t lowBits, std::int32_t highBits, DateTimeSpan& out) const;

    static bool isLevelBit(std::uint32_t lowBits, std::int32_t highBits);
    static bool isPointsBit(std::uint32_t lowBits, std::int32_t highBits);
    static bool isSpanBit(std::uint32_t lowBits, std::int32_t highBits);

    static ComplexResultType MakeComplexResultType(std::uint64_t flag);
    // The flag of a result kind, matched on the simple type alone; 0 when none.
    static std::uint64_t getResultBit(const ComplexResultType& type);

    // Store an instrument value by result kind; never overwrites a present value and never stores
    // a value into a member of another storage kind.
    bool setLevel(Db100 value, const ComplexResultType& type);
    bool setSpan(DateTimeSpan value, const ComplexResultType& type);

    // Every present value, in display order.
    void forEachValue(const Visitor& visitor);
    void forEachValue(const ConstVisitor& visitor) const;
    // The one present value whose bits equal the flag; false when none of the flag's bits is present.
    bool visitValue(const Visitor& visitor, std::uint32_t lowBits, std::int32_t highBits);
    bool visitValue(const ConstVisitor& visitor, std::uint32_t lowBits, std::int32_t highBits) const;

    // The calculation from a measurement: entry i of each list is channel i + 1. A channel's results
    // hold `profileResults` (the first one is used, with its `resultsMask` and `vlmResults`). Unless
    // the instrument is one of the models that do not report their human-vibration weighting, the
    // first profile of each axis channel must be weighted for the exposure type. The mask is
    // cleared first; false when the measurement does not hold what the calculation needs.
    template <class ChannelResultsList>
    bool calculate(const VibDoseInfo& info, const ChannelResultsList& channelResults,
                   const list_ex<ChannelInfo>& channelInfos, const UnitInfo& unit,
                   const VectorInfo* vectorInfo);
    // The calculation from the three axis results. False when an axis lacks its RMS or no limits are
    // defined; the record is then not written.
    bool calculateFromAxes(const VibDoseInfo& info, const VLMResults& x, const VLMResults& y,
                           const VLMResults& z, const VectorInfo* vectorInfo);
    // Chooses the vector value of a whole-body exposure: the measured vector level (when its settings
    // select an axis), else with `useStandardVectorSum` (the options' choice) the weighted vector sum,
    // else the user's vector sum. `factorsOut` receives the axis weights of the chosen value. Answers
    // whether a vector value is set.
    bool setVectorValue(const VibDoseInfo& info, const VectorInfo& measVectorInfo, const Db100* measured,
                        std::vector<Int100>* factorsOut, bool useStandardVectorSum,
                        const VectorInfo* sumVectorInfo);

    std::optional<double> awVectorSumDb;
    std::optional<double> customVectorSumDb;
    std::uint64_t vibDoseResultsMask = 0;
    bool overload = false;
    Db100 ahv;
    Db100 maxRms;
    std::int32_t maxRmsChannel = 0;  // channel (1-based) of the axis that gave `maxRms`
    Db100 maxVdv;
    std::int32_t maxVdvChannel = 0;  // channel of the axis that gave `maxVdv`
    Db100 currentExposure;
    Db100 dailyExposure;
    Db100 currentDose;
    Db100 dailyDose;
    std::int32_t currentPoints = 0;
    std::int32_t dailyPoints = 0;
    DateTimeSpan eavTotalTime;
    DateTimeSpan eavTimeLeft;
    DateTimeSpan elvTotalTime;
    DateTimeSpan elvTimeLeft;
    DateTimeSpan ndnTotalTime;
    DateTimeSpan ndnTimeLeft;
    Db100 a8;
    Db100 a4;
    Db100 a1;
    Db100 vectorVdv;
    Db100 dailyDoseVec;
    Db100 dailyExposureVec;
    DateTimeSpan vaeRms;
    DateTimeSpan vaeRmsTimeLeft;
    DateTimeSpan vleRms;
    DateTimeSpan vleRmsTimeLeft;
    DateTimeSpan vaeVdv;
    DateTimeSpan vaeVdvTimeLeft;
    DateTimeSpan vleVdv;
    DateTimeSpan vleVdvTimeLeft;
    Db100 vdvr;
    Db100 aren;
    Db100 vdvExpX;
    Db100 vdvExpY;
    Db100 vdvExpZ;
    DateTimeSpan vaeAren;
    DateTimeSpan vaeArenTimeLeft;
    DateTimeSpan vleAren;
    DateTimeSpan vleArenTimeLeft;
    DateTimeSpan vaeVdvr;
    DateTimeSpan vaeVdvrTimeLeft;
    DateTimeSpan vleVdvr;
    DateTimeSpan vleVdvrTimeLeft;
    Db100 vector;

private:
    // The checks of `calculate` that need the channel settings, then the calculation.
    bool calculateFromChannels(const VibDoseInfo& info, const std::array<const VLMResults*, 3>& axes,
                               const list_ex<ChannelInfo>& channelInfos, const UnitInfo& unit,
                               const VectorInfo* vectorInfo);
};

template <class ChannelResultsList>
bool VibDoseResults::calculate(const VibDoseInfo& info, const ChannelResultsList& channelResults,
                               const list_ex<ChannelInfo>& channelInfos, const UnitInfo& unit,
                               const VectorInfo* vectorInfo) {
    clear();
    const std::array<std::int32_t, 3> channels{info.xAxisChannel, info.yAxisChannel, info.zAxisChannel};
    std::array<const VLMResults*, 3> axes{};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::int32_t ch = channels[i];
        if (ch < 1 || static_cast<std::size_t>(ch) > std::size(channelResults))
            return false;
        const auto& chanResults = *std::next(std::begin(channelResults), ch - 1);
        if (chanResults.profileResults.empty())
            return false;
        const auto& profile = chanResults.profileResults.front();
        if (!profile.resultsMask.test(std::remove_cvref_t<decltype(profile)>::vlmBit))
            return false;
        axes[i] = &profile.vlmResults;
    }
    return calculateFromChannels(info, axes, channelInfos, unit, vectorInfo);
}
