#pragma once
// Stored form: the speech transmission index settings.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/STIPAInfo.hpp"

VM_DECLARE_SERIALIZE(STIPAInfo)
BOOST_CLASS_VERSION(STIPAInfo, STIPAInfo::classVersion)
