#pragma once
// Stored form: a frequency in hundredths of a hertz as a 32-bit integer.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/Frequency100.hpp"

VM_DECLARE_SERIALIZE(Frequency100)
BOOST_CLASS_VERSION(Frequency100, 0)
