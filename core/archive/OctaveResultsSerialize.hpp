#pragma once
// Stored form of one octave or fractional-octave spectrum (class version 0): "ResultBase" (the
// descriptor), "spectInfo", "octFreqInfo", "overload", "octaves" (bands, then totals) and the optional
// "toneMarks". The totals mask is worked out by conversions and not stored. The equal-loudness
// spectrum is the same record under "OctaveResults".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ELCOctaveResults.hpp"
#include "core/types/OctaveResults.hpp"

VM_DECLARE_SERIALIZE(OctaveResults)
BOOST_CLASS_VERSION(OctaveResults, OctaveResults::classVersion)
VM_DECLARE_SERIALIZE(ELCOctaveResults)
BOOST_CLASS_VERSION(ELCOctaveResults, 0)
