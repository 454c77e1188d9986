#pragma once
// Stored form: signal recording settings of a channel or of the oscilloscope.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/WaveInfo.hpp"

VM_DECLARE_SERIALIZE(WaveInfo)
BOOST_CLASS_VERSION(WaveInfo, WaveInfo::classVersion)
