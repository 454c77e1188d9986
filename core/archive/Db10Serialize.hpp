#pragma once
// Stored form: a level in tenths of a decibel as a 32-bit integer.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/base/FixedPoint.hpp"

VM_DECLARE_SERIALIZE(Db10)
BOOST_CLASS_VERSION(Db10, 0)
