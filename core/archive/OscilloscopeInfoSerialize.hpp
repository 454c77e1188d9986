#pragma once
// Stored form: the oscilloscope mode settings.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/OscilloscopeInfo.hpp"

VM_DECLARE_SERIALIZE(OscilloscopeInfo)
BOOST_CLASS_VERSION(OscilloscopeInfo, OscilloscopeInfo::classVersion)
