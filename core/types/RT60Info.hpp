#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/base/DateTimeSpan.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/Frequency100.hpp"

// Settings of a reverberation time measurement.
class RT60Info {
public:
    // featuresMask from 1, noiseMargin in hundredths from 2 (tenths "nm" before), t0Offsets from 3,
    // filesList from 4.
    static constexpr unsigned int classVersion = 4;

    RT60Info() = default;
    RT60Info(const RT60Info&) = default;
    RT60Info& operator=(const RT60Info&) = default;
    virtual ~RT60Info() = default;

    bool operator==(const RT60Info&) const = default;

    // Archives before version 2 hold the noise margin in tenths of a dB.
    void setNoiseMarginFromDb10(Db10 nm) { noiseMargin = db10ToDb100(nm); }

    // Tenths to hundredths, saturating where the product leaves the 32-bit range.
    static Db100 db10ToDb100(Db10 v) {
        const std::int64_t x = static_cast<std::int64_t>(v.db10) * 10;
        return Db100::fromRaw(
            static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN + 1, INT32_MAX)));
    }

    std::uint32_t featuresMask = 0;
    std::int32_t saveMode = 1;
    std::int32_t method = 1;
    std::int32_t spectrum = 2;
    DateTimeSpan bufferStep;
    DateTimeSpan responseTime;
    Db10 minTrigLevel;
    std::int32_t dispSmooth = 0;
    Db100 noiseMargin;
    bool averaging = false;
    std::int32_t measureNo = 0;
    std::map<Frequency100, DateTimeSpan> t0Offsets;
    std::vector<std::wstring> filesList;
};
