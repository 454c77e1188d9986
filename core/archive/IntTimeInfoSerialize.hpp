#pragma once
// Stored form: an integration period.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/IntTimeInfo.hpp"

VM_DECLARE_SERIALIZE(IntTimeInfo)
BOOST_CLASS_VERSION(IntTimeInfo, IntTimeInfo::classVersion)
