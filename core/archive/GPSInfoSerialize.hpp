#pragma once
// Stored form: a GPS fix and its coordinates.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/GPSInfo.hpp"

VM_DECLARE_SERIALIZE(GPSPosition)
BOOST_CLASS_VERSION(GPSPosition, GPSPosition::classVersion)
VM_DECLARE_SERIALIZE(GPSInfo)
BOOST_CLASS_VERSION(GPSInfo, GPSInfo::classVersion)
