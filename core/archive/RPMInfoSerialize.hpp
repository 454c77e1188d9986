#pragma once
// Stored form: the rotation-speed input.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/RPMInfo.hpp"

VM_DECLARE_SERIALIZE(RPMInfo)
BOOST_CLASS_VERSION(RPMInfo, 0)
