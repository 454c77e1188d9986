#pragma once
// Stored forms of level histograms. HistogramResults (class version 1): "ResultBase", "histInfo",
// "histogram" (64-bit counts); version 0 held 32-bit counts under "vec", read sign-extended.
// OctaveHistogramResults (class version 0): "ResultBase", "octFreqInfo", "octHistInfo", "octHistogram"
// (one histogram per band).

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/HistogramResults.hpp"
#include "core/types/OctaveHistogramResults.hpp"

VM_DECLARE_SERIALIZE(HistogramResults)
BOOST_CLASS_VERSION(HistogramResults, HistogramResults::classVersion)
VM_DECLARE_SERIALIZE(OctaveHistogramResults)
BOOST_CLASS_VERSION(OctaveHistogramResults, 0)
