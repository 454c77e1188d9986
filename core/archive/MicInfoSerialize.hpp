#pragma once
// Stored form: microphone settings. Versions 3 and later hold a placeholder bool that is written
// false and ignored on load.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/MicInfo.hpp"

VM_DECLARE_SERIALIZE(MicInfo)
BOOST_CLASS_VERSION(MicInfo, MicInfo::classVersion)
