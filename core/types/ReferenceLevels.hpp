#pragma once

#include "core/base/FixedPoint.hpp"

// An instrument's reference levels, passed on to every units converter.
struct ReferenceLevels {
    static constexpr unsigned int classVersion = 0;

    Db100 sound = Db100::fromRaw(-9398);  // 20·log10(20 µPa) in dB re 1 Pa
    Db100 acc;
    Db100 vel;
    Db100 dil;

    friend bool operator==(const ReferenceLevels&, const ReferenceLevels&) = default;
};
