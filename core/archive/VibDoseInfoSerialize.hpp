#pragma once
// Stored form: the vibration-dose settings of three axes.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/VibDoseInfo.hpp"

VM_DECLARE_SERIALIZE(VibDoseInfo)
BOOST_CLASS_VERSION(VibDoseInfo, VibDoseInfo::classVersion)
