#pragma once
// Stored form of the events of a measurement.
//
// EventsManager (class version 0): "events" (the list of EventData, in list order).

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/EventsManager.hpp"

VM_DECLARE_SERIALIZE(EventsManager)
BOOST_CLASS_VERSION(EventsManager, 0)
