#pragma once
// Stored form: the pauses of a measurement.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/PauseInfo.hpp"

VM_DECLARE_SERIALIZE(PauseInfo::SinglePause)
BOOST_CLASS_VERSION(PauseInfo::SinglePause, PauseInfo::SinglePause::classVersion)
VM_DECLARE_SERIALIZE(PauseInfo)
BOOST_CLASS_VERSION(PauseInfo, PauseInfo::classVersion)
