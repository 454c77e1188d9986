#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/DoseMeterInfo.hpp"
#include "core/types/Pa2h100.hpp"
#include "core/types/Perc10.hpp"
#include "core/types/Percx.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

// Results of one noise-dosimeter profile over one interval. A value exists only while its bit is
// set in `doseMeterResultsMask`; the same bit in `undefinedMask` marks a value the instrument
// reported as not determined.
class DoseMeterResults : public ResultBaseEx<SeqInfo> {
public:
    // The result kind of the field of a bit of `doseMeterResultsMask`; with a profile whose peak filter is
    // set, the two peak counts are of the filtered kinds.
    static ComplexResultType kindOfBit(std::uint32_t bit, const ProfileInfo* profile);
    static constexpr unsigned int classVersion = 5;

    // Bits of `doseMeterResultsMask` and `undefinedMask`.
    static constexpr std::uint32_t peakBit = 0x1;
    static constexpr std::uint32_t maxBit = 0x2;
    static constexpr std::uint32_t minBit = 0x4;
    static constexpr std::uint32_t splBit = 0x8;
    static constexpr std::uint32_t leqBit = 0x10;
    static constexpr std::uint32_t ltm3Bit = 0x20;
    static constexpr std::uint32_t ltm5Bit = 0x40;
    static constexpr std::uint32_t lavBit = 0x80;
    static constexpr std::uint32_t tlavBit = 0x100;
    static constexpr std::uint32_t selBit = 0x200;
    static constexpr std::uint32_t sel8Bit = 0x400;
    static constexpr std::uint32_t pselBit = 0x800;
    static constexpr std::uint32_t lepdBit = 0x1000;
    static constexpr std::uint32_t doseBit = 0x2000;
    static constexpr std::uint32_t dose8hBit = 0x4000;
    static constexpr std::uint32_t eBit = 0x8000;
    static constexpr std::uint32_t e8hBit = 0x10000;
    static constexpr std::uint32_t pctpBit = 0x20000;
    static constexpr std::uint32_t pctcBit = 0x40000;
    static constexpr std::uint32_t twaBit = 0x80000;
    static constexpr std::uint32_t ultBit = 0x100000;
    static constexpr std::uint32_t lcaBit = 0x200000;
    static constexpr std::uint32_t prtwaBit = 0x400000;
    static constexpr std::uint32_t prdoseBit = 0x800000;
    static constexpr std::uint32_t idleBit = 0x1000000;
    static constexpr std::uint32_t exBit = 0x2000000;
    static constexpr std::uint32_t sdBit = 0x4000000;
    static constexpr std::uint32_t lex8hBit = 0x8000000;
    static constexpr std::uint32_t lex8hKurtosisBit = 0x10000000;
    static constexpr std::uint32_t kurtosisBit = 0x20000000;
    static constexpr std::uint32_t definedBits = 0x3FFFFFFF;

    // Largest dose a capped `getDose` returns, in percent.
    static constexpr double doseDisplayCap = 9999.0;
    // Largest sound exposure stored, in Pa²h.
    static constexpr double exposureCap = 99.99;

    DoseMeterResults() = default;
    explicit DoseMeterResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    DoseMeterResults(const DoseMeterResults&) = default;
    DoseMeterResults& operator=(const DoseMeterResults&) = default;
    ~DoseMeterResults() override = default;

    virtual bool sameResultsMask(const DoseMeterResults& other) const {
        return doseMeterResultsMask == other.doseMeterResultsMask;
    }

    void clearMasks() {
        doseMeterResultsMask = 0;
        undefinedMask = 0;
    }
    bool isUndefined(std::uint32_t bit) const { return (undefinedMask & bit) != 0; }

    // With a peak filter on the profile, peak counts are reported as kinds 144 and 145.
    static ComplexResultType getResultType(std::uint32_t bit, const ProfileInfo* profile);
    static std::uint32_t getResultBit(std::int32_t simpleType);

    static bool isLevelBit(std::uint32_t bit);
    static bool isKurtosisBit(std::uint32_t bit) { return bit == kurtosisBit; }
    static bool isCountBit(std::uint32_t bit) { return bit == pctcBit; }
    static bool isExposureBit(std::uint32_t bit) { return bit == eBit || bit == e8hBit; }
    static bool isPercentBit(std::uint32_t bit) { return bit == pctpBit; }
    static bool isDoseBit(std::uint32_t bit) {
        return bit == doseBit || bit == dose8hBit || bit == prdoseBit;
    }
    static bool isSpanBit(std::uint32_t bit) { return bit == ultBit || bit == idleBit; }

    // Each getter takes exactly one bit of its own kind and answers false for an absent value.
    bool getLevel(std::uint32_t bit, Db100& out) const;
    bool getDouble(std::uint32_t bit, double& out) const;
    bool getSpan(std::uint32_t bit, DateTimeSpan& out) const;
    bool getCount(std::uint32_t bit, int& out) const;
    bool getExposure(std::uint32_t bit, Pa2h100& out) const;
    bool getPercent(std::uint32_t bit, Perc10& out) const;
    // With `capped`, a dose above 9999 % is returned as 9999 %.
    bool getDose(std::uint32_t bit, Percx& out, bool capped = false) const;

    // The present values in display order: levels in dB, durations in seconds.
    void getValues(std::vector<double>& values, bool extended) const;

    // Completes the dose values from the levels by the profile's dose parameters.
    void calcDerivedResults(const DoseMeterInfo& doseInfo, const ProfileInfo& profile,
                            std::uint32_t requested);
    // The same with the measurement's setup record, which carries the dosimeter settings.
    template <class MeasureInfoT>
    void calcDerivedResults(const MeasureInfoT& measureInfo, const ProfileInfo& profile,
                            std::uint32_t requested) {
        calcDerivedResults(measureInfo.doseMeterInfo, profile, requested);
    }

    std::uint32_t doseMeterResultsMask = 0;
    std::uint32_t undefinedMask = 0;
    DateTimeSpan measureTime;
    DateTimeSpan overloadTime;
    bool underrange = false;
    Db100 peak;
    Db100 max;
    Db100 min;
    Db100 spl;
    Db100 leq;
    Db100 ltm3;
    Db100 ltm5;
    Db100 lav;
    Db100 tlav;
    std::int32_t pctc = 0;
    DateTimeSpan ult;
    DateTimeSpan idle;  // version 1
    Db100 lca;
    // Carried with the record for the sequence engine; not persisted.
    std::optional<DateTime> recordTime;
    Db100 ex;               // version 2
    Db100 sd;               // version 2
    double kurtosis = 0.0;  // version 5
    Db100 sel;
    Db100 sel8;
    Db100 psel;
    Db100 lepd;
    Db100 lex8h;          // version 4
    Db100 lex8hKurtosis;  // version 5
    Percx dose;           // hundredths under "_dose" up to version 2
    Percx dose_8h;        // hundredths under "_dose_8h" up to version 2
    Percx prdose;         // hundredths under "_prdose" up to version 2
    Pa2h100 e;
    Pa2h100 e_8h;
    Perc10 pctp;
    Db100 twa;
    Db100 prtwa;
};
