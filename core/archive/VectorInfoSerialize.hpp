#pragma once
// Stored form: the description of a vector result.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/base/VectorInfo.hpp"

VM_DECLARE_SERIALIZE(VectorInfo)
BOOST_CLASS_VERSION(VectorInfo, 0)
