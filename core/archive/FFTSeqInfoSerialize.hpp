#pragma once
// Stored form of the descriptor of FFT spectra over time (class version 0): base part "SeqInfo",
// "spectInfo", "fftFreqInfo".
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/types/FFTSeqInfo.hpp"

VM_DECLARE_SERIALIZE(FFTSeqInfo)
BOOST_CLASS_VERSION(FFTSeqInfo, 0)
VM_DECLARE_RESULT_BASE_SERIALIZE(FFTSeqInfo)
