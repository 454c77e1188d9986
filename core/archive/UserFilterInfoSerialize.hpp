#pragma once
// Stored form: one user-defined filter.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/UserFilterInfo.hpp"

VM_DECLARE_SERIALIZE(UserFilterInfo)
BOOST_CLASS_VERSION(UserFilterInfo, UserFilterInfo::classVersion)
