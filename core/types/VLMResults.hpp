#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/ComplexResultType.hpp"
#include "core/types/ProfileInfo.hpp"
#include "core/types/ResultBase.hpp"
#include "core/types/SeqInfo.hpp"

class SettingsInfo;

// Results of one vibration-level-meter profile over one interval. A value exists only while its
// bit is set in `vlmResultsMask`; the same bit in `undefinedMask` marks a value the instrument
// reported as not determined.
class VLMResults : public ResultBaseEx<SeqInfo> {
public:
    // The result kind of the field of a bit of `vlmResultsMask` (a default kind for any other bit).
    static ComplexResultType kindOfBit(std::uint32_t bit);
    static constexpr unsigned int classVersion = 2;

    // Bits of `vlmResultsMask` and `undefinedMask`.
    static constexpr std::uint32_t peakBit = 0x1;
    static constexpr std::uint32_t p_pBit = 0x2;
    static constexpr std::uint32_t maxBit = 0x4;
    static constexpr std::uint32_t rmsBit = 0x8;
    static constexpr std::uint32_t vdvBit = 0x10;
    static constexpr std::uint32_t vecBit = 0x20;
    static constexpr std::uint32_t msdvBit = 0x40;
    static constexpr std::uint32_t mtvvBit = 0x80;
    static constexpr std::uint32_t crfBit = 0x100;
    static constexpr std::uint32_t idleBit = 0x200;
    static constexpr std::uint32_t vecP2Bit = 0x400;
    static constexpr std::uint32_t definedBits = 0x7FF;

    // Filter code of the Wf weighting, whose RMS gives the MSDV.
    static constexpr std::int32_t wfFilterCode = 24;

    VLMResults() = default;
    explicit VLMResults(const SeqInfo& info) : ResultBaseEx<SeqInfo>(info) {}
    // A record of a channel and profile (0-based), bound to them in the measurement's setup.
    VLMResults(std::int32_t channel, std::int32_t profile, const SettingsInfo* settings);
    VLMResults(const VLMResults&) = default;
    VLMResults& operator=(const VLMResults&) = default;
    ~VLMResults() override = default;

    void clearMasks() {
        vlmResultsMask = 0;
        undefinedMask = 0;
    }
    bool isUndefined(std::uint32_t bit) const { return (undefinedMask & bit) != 0; }

    static ComplexResultType getResultType(std::uint32_t bit);
    static std::uint32_t getResultBit(std::int32_t simpleType);

    // Each getter takes exactly one bit of its own kind and answers false for an absent value.
    bool getLevel(std::uint32_t bit, Db100& out) const;
    bool getDouble(std::uint32_t bit, double& out) const;
    bool getSpan(std::uint32_t bit, DateTimeSpan& out) const;

    // The present levels in dB in display order; with `withExtra` also the crest factor and the
    // idle time in seconds.
    void getValues(std::vector<double>& values, bool withExtra) const;

    // Completes the MSDV (Wf profiles) and the crest factor.
    void calcDerivedResults(const ProfileInfo& profile);
    // On a whole-body MTVV profile the maximum is the MTVV: moves it there.
    bool moveMaxToMtvv(const ProfileInfo& profile);

    std::uint32_t vlmResultsMask = 0;
    std::uint32_t undefinedMask = 0;
    DateTimeSpan measureTime;
    DateTimeSpan overloadTime;
    bool underrange = false;
    Db100 peak;
    Db100 p_p;
    Db100 max;
    Db100 vdv;
    Db100 rms;
    Db100 vec;
    Db100 vecP2;  // version 2
    Db100 msdv;
    Db100 mtvv;
    double crf = 0.0;   // crest factor, a plain ratio
    DateTimeSpan idle;  // version 1
    // Carried with the record for the sequence engine; not persisted.
    std::optional<DateTime> recordTime;
    // Force under-range of the summary record read last, when the model reports one; not persisted.
    std::optional<bool> forceUnderrange;
    bool isVDV = false;
    // Carried with the record for the sequence engine; not persisted.
    std::optional<bool> recordFlag;
};
