#pragma once
// Stored form: the setup of event or wave recording.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/EventInfo.hpp"

VM_DECLARE_SERIALIZE(EventInfo)
BOOST_CLASS_VERSION(EventInfo, EventInfo::classVersion)
