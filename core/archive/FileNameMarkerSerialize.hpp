#pragma once
// Stored forms of the part-file markers of a measurement.
//
// FileNameMarker (class version 3): "startTime", "fileName", from version 1 "duration" and "wave",
// from version 2 "missingWave", from version 3 "startTimeOfs". The three times are stored as
// DateTimeSpan (milliseconds); members a version lacks load as 0 or false. The link to a source
// marker is not stored.
//
// FileNameMarkersManager (class version 0): its list, stored as its base vector "BaseType".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/FileNameMarker.hpp"

VM_DECLARE_SERIALIZE(FileNameMarker)
BOOST_CLASS_VERSION(FileNameMarker, 3)
VM_DECLARE_SERIALIZE(FileNameMarkersManager)
BOOST_CLASS_VERSION(FileNameMarkersManager, 0)
