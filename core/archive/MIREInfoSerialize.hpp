#pragma once
// Stored form: the MIRE probe setup.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/MIREInfo.hpp"

VM_DECLARE_SERIALIZE(MIREInfo)
BOOST_CLASS_VERSION(MIREInfo, MIREInfo::classVersion)
