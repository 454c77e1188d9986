#pragma once
// Stored forms of FFT spectra: the line layout (class version 0: "lowestLineNo", "nofLines",
// "nofTotals", "totalFilters", "freqAgregLevel", "deltaFreq") and the spectrum record (class version 0:
// "ResultBase", "spectInfo", "fftFreqInfo", "overload", "fft", the optional "toneMarks").

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/FFTResults.hpp"

VM_DECLARE_SERIALIZE(FFTFreqInfo)
BOOST_CLASS_VERSION(FFTFreqInfo, FFTFreqInfo::classVersion)
VM_DECLARE_SERIALIZE(FFTResults)
BOOST_CLASS_VERSION(FFTResults, FFTResults::classVersion)
