#pragma once
// Stored form: "dt", the automation day count, and "valid"; an invalid time keeps its day count.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/base/DateTime.hpp"

VM_DECLARE_SERIALIZE(DateTime)
BOOST_CLASS_VERSION(DateTime, 0)
