#pragma once
// Stored form: one calibration.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/CalibrationInfo.hpp"

VM_DECLARE_SERIALIZE(CalibrationInfo)
BOOST_CLASS_VERSION(CalibrationInfo, CalibrationInfo::classVersion)
