#pragma once
// Stored form: the connected weather station.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/MeteoInfo.hpp"

VM_DECLARE_SERIALIZE(MeteoInfo)
BOOST_CLASS_VERSION(MeteoInfo, MeteoInfo::classVersion)
