#pragma once
// Stored form: The range bounds in pairs, written as its base vector of DateTimeSpan.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/base/TimeRange.hpp"

VM_DECLARE_SERIALIZE(TimeRange)
BOOST_CLASS_VERSION(TimeRange, 0)
