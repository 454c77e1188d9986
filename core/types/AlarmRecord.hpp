#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/DateTime.hpp"
#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/FFTResults.hpp"
#include "core/types/FrequencyTotal.hpp"
#include "core/types/OctaveResults.hpp"

// One alarm an instrument reported, with the values measured at that moment (ground-vibration values
// per axis x, y, z, values at chosen frequencies and the spectra captured with it).
class AlarmRecord {
public:
    static constexpr unsigned int classVersion = 8;

    template <class T>
    using XYZ = std::array<T, 3>;

    AlarmRecord() = default;
    AlarmRecord(const AlarmRecord&) = default;
    AlarmRecord& operator=(const AlarmRecord&) = default;
    virtual ~AlarmRecord() = default;

    std::int32_t id = -1;
    std::uint32_t flags = 0;
    DateTime dt;
    Db100 value;
    std::optional<Db100> ln;
    std::optional<Db100> nr;
    std::optional<std::uint32_t> sysEventMask;
    std::optional<std::uint32_t> sysEventMaskEx;
    std::optional<std::uint32_t> instrError;
    std::optional<std::uint32_t> sysCheckStatus;
    std::optional<std::uint32_t> liveCheckStatus;
    std::vector<std::pair<FrequencyTotalEx, Db100>> freqValue;
    std::vector<bool> freqTrigger;
    std::optional<XYZ<std::uint32_t>> sysCheckStatusXYZ;
    std::optional<XYZ<Db100>> gvPeakXYZ;
    std::optional<XYZ<Db100>> gvVectorPeakXYZ;
    std::optional<XYZ<DateTimeSpan>> gvPeakTimeXYZ;
    std::optional<XYZ<double>> gvPeakFreqXYZ;
    std::optional<XYZ<Db100>> gvOctMaxValue;
    std::optional<XYZ<Db100>> gvRmsXYZ;
    std::optional<Db100> gvVectorPeak;
    std::optional<DateTimeSpan> gvVectorTime;
    std::optional<XYZ<Db100>> gvVectorPeakComponentsXYZ;
    std::optional<DateTimeSpan> gvDurationS9020;
    std::vector<std::pair<FFTResults, std::int64_t>> fftSpectrum;
    std::vector<std::pair<OctaveResults, std::int64_t>> octSpectrum;
};
