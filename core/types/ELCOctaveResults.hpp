#pragma once

#include "core/types/OctaveResults.hpp"

// An octave spectrum of the equal-loudness-contour calculation; it adds nothing to the spectrum
// but its own kind of element in the results containers.
class ELCOctaveResults : public OctaveResults {
public:
    using OctaveResults::OctaveResults;
    ELCOctaveResults() = default;
    ELCOctaveResults(const ELCOctaveResults&) = default;
    ELCOctaveResults& operator=(const ELCOctaveResults&) = default;
    ~ELCOctaveResults() override = default;
};
