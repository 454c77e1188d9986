#pragma once
// Stored form: Milliseconds as a 64-bit integer.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/base/DateTimeSpan.hpp"

VM_DECLARE_SERIALIZE(DateTimeSpan)
BOOST_CLASS_VERSION(DateTimeSpan, 0)
