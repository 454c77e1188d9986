#pragma once
// Stored form: Filter family, vibration flag and filter code.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/FilterType.hpp"

VM_DECLARE_SERIALIZE(FilterType)
BOOST_CLASS_VERSION(FilterType, 0)
