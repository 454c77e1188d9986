#pragma once
// Stored form: the analysis settings of a spectrum. The unstored extras keep what the object held.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/SpectrumInfo.hpp"

VM_DECLARE_SERIALIZE(SpectrumInfo)
BOOST_CLASS_VERSION(SpectrumInfo, SpectrumInfo::classVersion)
