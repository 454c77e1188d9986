#pragma once
// Stored form: the building type of a ground-vibration assessment.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/BuildingTypeInfo.hpp"

VM_DECLARE_SERIALIZE(BuildingTypeInfo)
BOOST_CLASS_VERSION(BuildingTypeInfo, BuildingTypeInfo::classVersion)
