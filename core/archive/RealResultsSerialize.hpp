#pragma once
// Stored forms of spectra with real values. OctaveRealResults (class version 0): the spectrum as base
// part "OctaveResults", then "realOctaves". FFTRealResults (class version 1): base part "FFTResults",
// "realFFT", from version 1 the optional "csChannelNo" (an older record keeps what the object held).

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/FFTRealResults.hpp"
#include "core/types/OctaveRealResults.hpp"

VM_DECLARE_SERIALIZE(OctaveRealResults)
BOOST_CLASS_VERSION(OctaveRealResults, 0)
VM_DECLARE_SERIALIZE(FFTRealResults)
BOOST_CLASS_VERSION(FFTRealResults, FFTRealResults::classVersion)
