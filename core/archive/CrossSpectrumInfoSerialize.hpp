#pragma once
// Stored form: cross-spectrum settings; the enabled channels as a bit set of 32-bit blocks.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/CrossSpectrumInfo.hpp"

VM_DECLARE_SERIALIZE(CrossSpectrumInfo)
BOOST_CLASS_VERSION(CrossSpectrumInfo, CrossSpectrumInfo::classVersion)
