#pragma once
// Stored form: reverberation-time measurement settings. Before version 2 the noise margin is
// held in tenths of a decibel under "nm".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/RT60Info.hpp"

VM_DECLARE_SERIALIZE(RT60Info)
BOOST_CLASS_VERSION(RT60Info, RT60Info::classVersion)
