#pragma once
// Stored form of a spectrum position (class version 0): "freq" (hertz) and the optional "total" (the
// filter of the total meant).

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/FrequencyTotal.hpp"

VM_DECLARE_SERIALIZE(FrequencyTotalEx)
BOOST_CLASS_VERSION(FrequencyTotalEx, 0)
