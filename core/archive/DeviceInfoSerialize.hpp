#pragma once
// Stored form: the instrument-wide setup. "waveInfo" (version 2) stands between members that every
// version holds.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/DeviceInfo.hpp"

VM_DECLARE_SERIALIZE(DeviceInfo)
BOOST_CLASS_VERSION(DeviceInfo, DeviceInfo::classVersion)
