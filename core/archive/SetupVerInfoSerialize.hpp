#pragma once
// Stored form: the version of the instrument setup.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/SetupVerInfo.hpp"

VM_DECLARE_SERIALIZE(SetupVerInfo)
BOOST_CLASS_VERSION(SetupVerInfo, SetupVerInfo::classVersion)
