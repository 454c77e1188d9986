#pragma once
// Stored form of the marker descriptor (class version 0): "SeqInfo" (the base part), "markerInfo".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/MarkerSeqInfo.hpp"

VM_DECLARE_SERIALIZE(MarkerSeqInfo)
BOOST_CLASS_VERSION(MarkerSeqInfo, MarkerSeqInfo::classVersion)
