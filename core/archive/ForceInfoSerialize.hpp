#pragma once
// Stored form: one group of three force channels. Before version 2 the logger mask is a bool
// "forceLogger".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ForceInfo.hpp"

VM_DECLARE_SERIALIZE(ForceInfo)
BOOST_CLASS_VERSION(ForceInfo, ForceInfo::classVersion)
