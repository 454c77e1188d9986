#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/DoseMeterInfo.hpp"
#include "core/types/Frequency.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Results of one sound-level-meter profile over one interval. A value exists only while its bit
// is set in `slmResultsMask`; the same bit in `undefinedMask` marks a value the instrument reported
// as not determined.
class SLMResults : public ResultBaseEx<SeqInfo> {
public:
    // The result kind of the field of a bit of `slmResultsMask` (a default kind for any other bit).
    static ComplexResultType kindOfBit(std::uint32_t bit);
    static constexpr unsigned int classVersion = 7;

    // Bits of `slmResultsMask` and `undefinedMask`.
    static constexpr std::uint32_t peakBit = 0x1;
    static constexpr std::uint32_t maxBit = 0x2;
    static constexpr std::uint32_t minBit = 0x4;
    static constexpr std::uint32_t splBit = 0x8;
    static constexpr std::uint32_t leqBit = 0x10;
    static constexpr std::uint32_t selBit = 0x20;
    static constexpr std::uint32_t ldenBit = 0x40;
    static constexpr std::uint32_t ltm3Bit = 0x80;
    static constexpr std::uint32_t ltm5Bit = 0x100;
    static constexpr std::uint32_t lr15Bit = 0x200;
    static constexpr std::uint32_t lr60Bit = 0x400;
    static constexpr std::uint32_t lcaBit = 0x800;
    static constexpr std::uint32_t lepdBit = 0x1000;
    static constexpr std::uint32_t lr1Bit = 0x2000;
    static constexpr std::uint32_t lr2Bit = 0x4000;
    static constexpr std::uint32_t selfVibOvlBit = 0x8000;
    static constexpr std::uint32_t exBit = 0x10000;
    static constexpr std::uint32_t sdBit = 0x20000;
    static constexpr std::uint32_t le1Bit = 0x40000;
    static constexpr std::uint32_t le2Bit = 0x80000;
    static constexpr std::uint32_t dfBit = 0x100000;
    static constexpr std::uint32_t peakTimeBit = 0x200000;
    static constexpr std::uint32_t kurtosisBit = 0x400000;
    static constexpr std::uint32_t definedBits = 0x7FFFFF;

    SLMResults() = default;
    explicit SLMResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    SLMResults(const SLMResults&) = default;
    SLMResults& operator=(const SLMResults&) = default;
    ~SLMResults() override = default;

    virtual bool sameResultsMask(const SLMResults& other) const {
        return slmResultsMask == other.slmResultsMask;
    }

    void clearMasks() {
        slmResultsMask = 0;
        undefinedMask = 0;
    }
    bool isUndefined(std::uint32_t bit) const { return (undefinedMask & bit) != 0; }

    static ComplexResultType getResultType(std::uint32_t bit);
    static std::uint32_t getResultBit(std::int32_t simpleType);
    static bool isSpanBit(std::uint32_t bit) { return bit == selfVibOvlBit; }
    static bool isLevelBit(std::uint32_t bit) { return !isSpanBit(bit); }

    // Each getter takes exactly one bit of its own kind and answers false for an absent value.
    bool getLevel(std::uint32_t bit, Db100& out) const;
    bool getDouble(std::uint32_t bit, double& out) const;
    bool getSpan(std::uint32_t bit, DateTimeSpan& out) const;

    // The present values in display order: levels in dB, durations in seconds.
    void getValues(std::vector<double>& values, bool extended) const;

    // Completes SEL and LEPd from Leq where they are requested and missing.
    void calcDerivedResults(const DoseMeterInfo& doseInfo, std::uint32_t requested);
    // The same with the measurement's setup record, which carries the dosimeter settings.
    template <class MeasureInfoT>
    void calcDerivedResults(const MeasureInfoT& measureInfo, std::uint32_t requested) {
        calcDerivedResults(measureInfo.doseMeterInfo, requested);
    }

    std::uint32_t slmResultsMask = 0;
    std::uint32_t undefinedMask = 0;
    DateTimeSpan measureTime;
    DateTimeSpan overloadTime;
    bool underrange = false;
    Db100 peak;
    Db100 min;
    Db100 spl;
    Db100 max;
    Db100 lden;
    Db100 leq;
    Db100 ltm3;
    Db100 ltm5;
    Db100 lr15;
    Db100 lr60;
    Db100 lca;
    Db100 lr1;                // version 2
    Db100 lr2;                // version 2
    DateTimeSpan selfVibOvl;  // version 3
    std::uint32_t ldenType = 0;
    // Carried with the record for the sequence engine; not persisted.
    std::optional<DateTime> recordTime;
    std::optional<bool> recordFlag;
    Db100 ex;               // version 4
    Db100 sd;               // version 4
    Db100 le1;              // version 5
    Db100 le2;              // version 5
    Frequency df;           // version 6
    DateTimeSpan peakTime;  // version 6
    double kurtosis = 0.0;  // version 7
    Db100 sel;
    Db100 lepd;  // version 1
};
