#pragma once
// Stored form: the numbers of the statistical levels.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/StatInfo.hpp"

VM_DECLARE_SERIALIZE(StatInfo)
BOOST_CLASS_VERSION(StatInfo, 0)
