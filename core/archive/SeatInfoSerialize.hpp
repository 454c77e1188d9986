#pragma once
// Stored form: the channels of a seat measurement.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/SeatInfo.hpp"

VM_DECLARE_SERIALIZE(SeatInfo)
BOOST_CLASS_VERSION(SeatInfo, SeatInfo::classVersion)
