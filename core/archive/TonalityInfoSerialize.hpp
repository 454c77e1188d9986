#pragma once
// Stored form: the two spectrum settings of a tonality analysis.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/TonalityInfo.hpp"

VM_DECLARE_SERIALIZE(TonalityInfo)
BOOST_CLASS_VERSION(TonalityInfo, TonalityInfo::classVersion)
