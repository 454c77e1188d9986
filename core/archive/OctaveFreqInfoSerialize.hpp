#pragma once
// Stored form of the band layout of fractional-octave spectra (class version 1: "base" from 1; an
// older archive leaves the base the object had, 2 in a new one). "freqAgregLevel" comes before "base".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/OctaveFreqInfo.hpp"

VM_DECLARE_SERIALIZE(OctaveFreqInfo)
BOOST_CLASS_VERSION(OctaveFreqInfo, OctaveFreqInfo::classVersion)
