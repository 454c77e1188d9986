#pragma once
// Stored form: a trigger setup.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/TriggerInfo.hpp"

VM_DECLARE_SERIALIZE(TriggerInfo)
BOOST_CLASS_VERSION(TriggerInfo, TriggerInfo::classVersion)
