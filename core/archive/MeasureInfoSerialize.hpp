#pragma once
// Stored form: how a measurement was run. Before version 18 the channels are a vector "vec"; the
// calendar start is stored from version 22 and derived from the start before.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/MeasureInfo.hpp"

VM_DECLARE_SERIALIZE(MeasureInfo)
BOOST_CLASS_VERSION(MeasureInfo, MeasureInfo::classVersion)
