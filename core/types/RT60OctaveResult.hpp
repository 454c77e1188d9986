#pragma once

#include <cstdint>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/Perc.hpp"
#include "core/types/Perm.hpp"

// Reverberation-time results of one band: the decay times, the band's chosen result and the figures
// of each decay. A value exists only while its bit is set in `resultsMask`.
class RT60OctaveResult {
public:
    static constexpr unsigned int classVersion = 3;

    enum ResultsMask : std::int32_t {
        EDT = 0x1,
        RT20 = 0x2,
        RT30 = 0x4,
        RTUser = 0x8,
        RTResult = 0x10,
        NofEDT = 0x20,
        NofRT20 = 0x40,
        NofRT30 = 0x80,
        NofRTUser = 0x100,
        CorrRatioEDT = 0x200,
        CorrRatioRT20 = 0x400,
        CorrRatioRT30 = 0x800,
        CorrRatioRTUser = 0x1000,
        CorrCoefEDT = 0x2000,
        CorrCoefRT20 = 0x4000,
        CorrCoefRT30 = 0x8000,
        CorrCoefRTUser = 0x10000,
        NonlinearParamEDT = 0x20000,
        NonlinearParamRT20 = 0x40000,
        NonlinearParamRT30 = 0x80000,
        NonlinearParamRTUser = 0x100000,
        CurvaParam = 0x200000,
    };

    RT60OctaveResult() = default;
    RT60OctaveResult(const RT60OctaveResult&) = default;
    RT60OctaveResult& operator=(const RT60OctaveResult&) = default;
    virtual ~RT60OctaveResult() = default;

    bool operator==(const RT60OctaveResult&) const = default;

    // Each getter takes exactly one bit of its own kind and answers false for an absent value.
    bool getValue(std::int32_t bit, DateTimeSpan& out) const;
    bool getIntValue(std::int32_t bit, int& out) const;
    bool getCorrCoef(std::int32_t bit, Int1000& out) const;
    bool getNonlinearParam(std::int32_t bit, Perm& out) const;
    bool getCurvaParam(std::int32_t bit, Perc& out) const;

    // Chooses the band's result among the decay times the user admits (bits EDT to RTUser of
    // `allowed`), preferring the user range, then T30, T20 and EDT; a result the user set stays.
    void selectResult(std::int32_t allowed);

    std::int32_t resultsMask = 0;
    bool calculated = false;
    DateTimeSpan edt;
    DateTimeSpan rt20;
    DateTimeSpan rt30;
    DateTimeSpan rtUser;
    DateTimeSpan rtResult;
    std::int32_t corrRatioEDT = 0;
    std::int32_t corrRatioRT20 = 0;
    std::int32_t corrRatioRT30 = 0;
    std::int32_t corrRatioRTUser = 0;
    std::int32_t nofEDT = 0;
    std::int32_t nofRT20 = 0;
    std::int32_t nofRT30 = 0;
    std::int32_t nofRTUser = 0;
    Int1000 corrCoefEDT;            // version 2
    Int1000 corrCoefRT20;           // version 2
    Int1000 corrCoefRT30;           // version 2
    Int1000 corrCoefRTUser;         // version 2
    Perm nonlinearParamEDT;         // version 2
    Perm nonlinearParamRT20;        // version 2
    Perm nonlinearParamRT30;        // version 2
    Perm nonlinearParamRTUser;      // version 2
    Perc curvaParam;                // version 2
    bool bRTResultUserDef = false;  // version 3
};
