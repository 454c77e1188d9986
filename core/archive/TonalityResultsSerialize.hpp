#pragma once
// Stored form of a tonality assessment (class version 0): "ResultBase", "shortBandFFT", "fullBandFFT",
// "maxToneBand", "toneSeekCriteria", "regressionRange", "toneBand", "deltaFreq", "tonePenalty",
// "toneLevel", "noiseLevel", "tonalAudibility", "cbCenterLine", "toneCount", "tones".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/TonalityResults.hpp"

VM_DECLARE_SERIALIZE(TonalityResults)
BOOST_CLASS_VERSION(TonalityResults, TonalityResults::classVersion)
