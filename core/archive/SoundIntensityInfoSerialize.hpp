#pragma once
// Stored form: the sound intensity probe.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/SoundIntensityInfo.hpp"

VM_DECLARE_SERIALIZE(SoundIntensityInfo)
BOOST_CLASS_VERSION(SoundIntensityInfo, 0)
