#pragma once
// Stored form: the instrument that made a file. "password" has been there since version 0 and
// stands after the version-1 "microphoneSN".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/UnitInfo.hpp"

VM_DECLARE_SERIALIZE(UnitInfo)
BOOST_CLASS_VERSION(UnitInfo, UnitInfo::classVersion)
