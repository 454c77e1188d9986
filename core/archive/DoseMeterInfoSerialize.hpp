#pragma once
// Stored form: the sound dose-meter settings. "country" has been there since version 0 and stands
// after the members of versions 1 and 2.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/DoseMeterInfo.hpp"

VM_DECLARE_SERIALIZE(DoseMeterInfo)
BOOST_CLASS_VERSION(DoseMeterInfo, DoseMeterInfo::classVersion)
