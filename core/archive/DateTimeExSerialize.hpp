#pragma once
// Stored form: a calendar date-time in the date-time library's own form.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/base/DateTimeEx.hpp"

VM_DECLARE_SERIALIZE(DateTimeEx)
BOOST_CLASS_VERSION(DateTimeEx, 0)
