#pragma once
// Stored forms of an event and of its runs of sample frames.
//
// EventData (class version 0): "eventNo", "startTime", "frames" (the vector), "nofSamples".
// EventData::EventFrame (class version 0): "ofs", "nofSamples", "startSample".
// A loaded event whose frames do not chain from sample 0 up to its sample count is refused.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/EventData.hpp"

VM_DECLARE_SERIALIZE(EventData::EventFrame)
BOOST_CLASS_VERSION(EventData::EventFrame, 0)
VM_DECLARE_SERIALIZE(EventData)
BOOST_CLASS_VERSION(EventData, 0)
