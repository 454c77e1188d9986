#pragma once
// Stored form of a hearing protector (class version 2): the three band vectors, H, M, L and SNR, then
// NRR and type (version 1), then the beta factor (version 2). Older versions load with the missing
// members at their defaults.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "settings/ProtectorInfo.hpp"

VM_DECLARE_SERIALIZE(ProtectorInfo)
BOOST_CLASS_VERSION(ProtectorInfo, 2)
