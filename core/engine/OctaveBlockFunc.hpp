#pragma once

#include "core/engine/BandBlockFunc.hpp"
#include "core/engine/SimpleBlockFunc.hpp"
#include "core/types/OctaveResults.hpp"

// Reduces octave spectra band by band with the scalar kind F.
template <class F>
class OctaveBlockFunc : public BandBlockFunc<OctaveResults, F, &OctaveResults::octaves> {
public:
    using BandBlockFunc<OctaveResults, F, &OctaveResults::octaves>::BandBlockFunc;
};
