#pragma once
// Stored form of a loudness result per critical band (class version 1): "ResultBase", "loudness"; from
// version 1 "nofBarks", "nofTotals", "overload". A version-0 record has as many bands as values, no
// totals and no overload.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/LoudnessResults.hpp"

VM_DECLARE_SERIALIZE(LoudnessResults)
BOOST_CLASS_VERSION(LoudnessResults, LoudnessResults::classVersion)
