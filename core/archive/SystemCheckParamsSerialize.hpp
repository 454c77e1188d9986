#pragma once
// Stored form of one system check (class version 1): "ResultBase", "mask" (from version 1, before
// "type"), "type", "dt", "result", "factor", "level", "preBackground", "postBackground", "assigned".
// The pass flag and the assignment are stored as bools.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/SystemCheckParams.hpp"

VM_DECLARE_SERIALIZE(SystemCheckParams)
BOOST_CLASS_VERSION(SystemCheckParams, SystemCheckParams::classVersion)
