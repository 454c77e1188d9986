#pragma once
// Stored form of the time axis. SeqPeriod (class version 2): "startTime", "step", "firstRec",
// "recsCount", "startOfs", "breakTime", from version 1 "multiSeqFile" and "multiSeqRecSize", from
// version 2 "flags". SeqCommon (class version 1): "recsCount", "duration", "periods", "minStep",
// "maxStep", from version 1 "scalingFactor". Spans are objects of their own class; flags an 8-bit integer.
//
// A loaded axis is checked before it is taken over (SeqCommon::assignChecked): an axis whose periods do
// not follow one another, whose counts, steps, duration or step extremes disagree with its periods, or
// whose values overflow is refused with StoredTimeAxisError, and the target axis is left as it was.

#include <stdexcept>

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/storage/SeqCommon.hpp"
#include "core/storage/SeqPeriod.hpp"

class StoredTimeAxisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

VM_DECLARE_SERIALIZE(SeqPeriod)
VM_DECLARE_SERIALIZE(SeqCommon)
BOOST_CLASS_VERSION(SeqPeriod, 2)
BOOST_CLASS_VERSION(SeqCommon, 1)
