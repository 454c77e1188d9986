#pragma once
// Stored forms of reverberation-time results. RT60OctaveResult (class version 3): the mask, the
// calculated flag, the five decay times, the four correlation ratios and decay counts; from version 1
// twelve placeholders of a former layout (four doubles "d", eight integers "i", written as 0 and
// dropped when read); from version 2 the correlation coefficients (Int1000), non-linearity parameters
// (Perm) and the curvature (Perc); from version 3 "bRTResultUserDef". RT60Results (class version 0):
// "ResultBase", "octFreqInfo", "oct1_3" (a bool: third-octave bands), "rt60".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/base/FixedPoint.hpp"
#include "core/types/Perc.hpp"
#include "core/types/Perm.hpp"
#include "core/types/RT60OctaveResult.hpp"
#include "core/types/RT60Results.hpp"

VM_DECLARE_SERIALIZE(Int1000)
BOOST_CLASS_VERSION(Int1000, 0)
VM_DECLARE_SERIALIZE(Perm)
BOOST_CLASS_VERSION(Perm, 0)
VM_DECLARE_SERIALIZE(Perc)
BOOST_CLASS_VERSION(Perc, 0)
VM_DECLARE_SERIALIZE(RT60OctaveResult)
BOOST_CLASS_VERSION(RT60OctaveResult, RT60OctaveResult::classVersion)
VM_DECLARE_SERIALIZE(RT60Results)
BOOST_CLASS_VERSION(RT60Results, RT60Results::classVersion)
