#pragma once
// Stored form: the start delay of a measurement.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/StartDelayInfo.hpp"

VM_DECLARE_SERIALIZE(StartDelayInfo)
BOOST_CLASS_VERSION(StartDelayInfo, StartDelayInfo::classVersion)
