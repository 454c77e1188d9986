#pragma once
// Stored form of a trigger event (class version 5): "index", "channelNo", "values", two placeholders
// named "temp" (a vector of 32-bit integers and a span; read and dropped, written empty and zero),
// from version 1 "times" and "freqs", from 2 "start" and "stop", from 3 "type" and "flags", from 4
// "profCriterion1" and "profCriterion2", from 5 "octSpectrum".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/TriggerEvent.hpp"

VM_DECLARE_SERIALIZE(TriggerEvent)
BOOST_CLASS_VERSION(TriggerEvent, TriggerEvent::classVersion)
