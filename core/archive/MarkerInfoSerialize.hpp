#pragma once
// Stored forms of a marker and of the items attached to its periods.
//
// MarkerInfo (class version 10): "TimeRange" (the periods), "markerNo", "markerType", "markerName",
// "predefinedColor", "pointMarker", "rt60ResType"; the comments: none in version 0, a list "cmts" by
// period number in versions 1 to 9, the map "comments" by period from version 10; from version 2
// "sysCheckParams", 3 "flags", 4 "attrs", 5 "mmInfo"; the trigger events: a map "map" (one per period)
// in version 6, the multimap "triggerEvents" from version 7; from 8 "dustErrors", 9 "alarms". Older
// forms are converted while loading; saving writes version 10.
//
// MarkerInfo::MMInfo (class version 1): "type", "path", from version 1 "skipTime".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/MarkerInfo.hpp"

VM_DECLARE_SERIALIZE(MarkerInfo::MMInfo)
BOOST_CLASS_VERSION(MarkerInfo::MMInfo, MarkerInfo::MMInfo::classVersion)
VM_DECLARE_SERIALIZE(MarkerInfo)
BOOST_CLASS_VERSION(MarkerInfo, MarkerInfo::classVersion)
