#pragma once
// Stored form: one total value of a spectrum.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/TotalInfo.hpp"

VM_DECLARE_SERIALIZE(TotalInfo)
BOOST_CLASS_VERSION(TotalInfo, TotalInfo::classVersion)
