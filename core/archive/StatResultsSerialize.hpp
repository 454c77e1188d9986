#pragma once
// Stored form of the statistical levels of a profile (class version 0): "ResultBase", "statInfo",
// "stats".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/StatResults.hpp"

VM_DECLARE_SERIALIZE(StatResults)
BOOST_CLASS_VERSION(StatResults, StatResults::classVersion)
