#pragma once
// Placement of consecutive files of one measurement on a common time axis. Instrument clocks drift, so
// files that followed each other leave small gaps or overlaps; a continuous correction closes them.
//
// A caller runs, for each file in time order: measure, then offset (the start to use), then update.
// All offsets are relative to the first file's measurement start; the first file starts at 1 ms.

#include "core/base/DateTimeSpan.hpp"

class SeqCommon;
class SingleFile;

class TimeCorrection {
public:
    TimeCorrection() = default;
    TimeCorrection(const TimeCorrection&) = default;
    TimeCorrection& operator=(const TimeCorrection&) = default;

    virtual void measure(const SingleFile& file, const SingleFile& firstFile, const SeqCommon& axis) = 0;
    virtual bool isContinuous() const = 0;
    virtual DateTimeSpan offset() const = 0;
    virtual void update() = 0;
    virtual ~TimeCorrection() = default;

    DateTimeSpan actualOffset;
    DateTimeSpan continuousOffset;
};

class ContinuousTimeCorrection : public TimeCorrection {
public:
    static constexpr std::int64_t defaultToleranceMs = 2000;

    ContinuousTimeCorrection() = default;
    ContinuousTimeCorrection(const ContinuousTimeCorrection&) = default;
    ContinuousTimeCorrection& operator=(const ContinuousTimeCorrection&) = default;

    void measure(const SingleFile& file, const SingleFile& firstFile, const SeqCommon& axis) override;
    bool isContinuous() const override;
    DateTimeSpan offset() const override;
    void update() override;
    ~ContinuousTimeCorrection() override = default;

    // Offsets measured elsewhere (files are not needed to place them).
    void measureOffsets(const DateTimeSpan& actual, const SeqCommon& axis);

    DateTimeSpan tolerance = DateTimeSpan(defaultToleranceMs);
};
