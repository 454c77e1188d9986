#pragma once
// Stored form: Hertz as a 64-bit float.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/Frequency.hpp"

VM_DECLARE_SERIALIZE(Frequency)
BOOST_CLASS_VERSION(Frequency, 0)
