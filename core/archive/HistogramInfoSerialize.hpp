#pragma once
// Stored form: the classes of a level histogram, and of the per-band histograms of a spectrum.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/OctaveHistogramInfo.hpp"

VM_DECLARE_SERIALIZE(HistogramInfo)
BOOST_CLASS_VERSION(HistogramInfo, HistogramInfo::classVersion)
VM_DECLARE_SERIALIZE(OctaveHistogramInfo)
BOOST_CLASS_VERSION(OctaveHistogramInfo, 0)
