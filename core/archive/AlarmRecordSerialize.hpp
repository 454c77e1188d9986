#pragma once
// Stored form of an instrument alarm (class version 8): "id", "dt", "value", "ln", "nr",
// "sysEventMask", "instrError", "sysCheckStatus", "liveCheckStatus"; from version 1 "flags" and the
// ground-vibration values per axis ("sysCheckStatusXYZ", "gvPeakXYZ", "gvPeakTimeXYZ", "gvPeakFreqXYZ",
// "gvRmsXYZ", "gvVectorPeak", "gvVectorTime", "gvVectorPeakComponentsXYZ"); from 2 "fftSpectrum"; from
// 3 "gvVectorPeakXYZ"; from 4 "sysEventMaskEx"; from 5 "freqValue" and "freqTrigger"; from 6
// "octSpectrum"; from 7 "gvOctMaxValue"; from 8 "gvDurationS9020". Axis triples are fixed arrays of
// three (a count, then the three values).

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/AlarmRecord.hpp"

VM_DECLARE_SERIALIZE(AlarmRecord)
BOOST_CLASS_VERSION(AlarmRecord, AlarmRecord::classVersion)
