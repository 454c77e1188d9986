#pragma once
// Stored form of the vector level (class version 0): "ResultBase", "vector".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/VectorResults.hpp"

VM_DECLARE_SERIALIZE(VectorResults)
BOOST_CLASS_VERSION(VectorResults, VectorResults::classVersion)
