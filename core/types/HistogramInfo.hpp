#pragma once

#include <algorithm>
#include <cstdint>

#include "core/base/FixedPoint.hpp"

// Classes of a level histogram: how many, where the lowest starts and how wide each is.
struct HistogramInfo {
    // Version 0 stored the bottom class and width in tenths of a dB ("bc", "cw").
    static constexpr unsigned int classVersion = 1;
    // The classes of a histogram set up from a width span this many hundredths of a dB.
    static constexpr std::int32_t spanDb100 = 12000;

    std::int32_t nofClasses = 0;
    Db100 bottomClass;
    Db100 classWidth;

    // Classes of the given width (hundredths of a dB) over 120 dB, starting at one width. A width
    // that is not positive sets nothing and answers false (it would divide by zero).
    bool initFromClassWidth(std::int32_t widthDb100) {
        if (widthDb100 <= 0)
            return false;
        classWidth = Db100::fromRaw(widthDb100);
        bottomClass = Db100::fromRaw(widthDb100);
        nofClasses = spanDb100 / widthDb100;
        return true;
    }

    // Archives of version 0 hold the bottom class and width in tenths of a dB.
    void setFromVersion0(Db10 bc, Db10 cw) {
        bottomClass = tenthsToHundredths(bc);
        classWidth = tenthsToHundredths(cw);
    }
    static Db100 tenthsToHundredths(Db10 v) {
        const std::int64_t x = static_cast<std::int64_t>(v.db10) * 10;
        return Db100::fromRaw(
            static_cast<std::int32_t>(std::clamp<std::int64_t>(x, INT32_MIN + 1, INT32_MAX)));
    }

    friend bool operator==(const HistogramInfo&, const HistogramInfo&) = default;
};
