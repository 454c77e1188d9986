#pragma once
// Stored form: the sound and vibration reference levels.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ReferenceLevels.hpp"

VM_DECLARE_SERIALIZE(ReferenceLevels)
BOOST_CLASS_VERSION(ReferenceLevels, ReferenceLevels::classVersion)
