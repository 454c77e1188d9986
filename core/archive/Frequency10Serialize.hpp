#pragma once
// Stored form: a frequency in tenths of a hertz as a 32-bit integer.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/Frequency10.hpp"

VM_DECLARE_SERIALIZE(Frequency10)
BOOST_CLASS_VERSION(Frequency10, 0)
