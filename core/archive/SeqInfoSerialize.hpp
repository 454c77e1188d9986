#pragma once
// Stored form of the sequence descriptor (class version 2: "resFlags" from 1, "filterDetector" from 2).
// The setup references are not stored; they are attached again after loading.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/SeqInfo.hpp"

VM_DECLARE_SERIALIZE(SeqInfo)
BOOST_CLASS_VERSION(SeqInfo, 2)
