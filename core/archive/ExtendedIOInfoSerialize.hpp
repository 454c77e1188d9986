#pragma once
// Stored form: the extended input/output port. Archives before version 3 hold the alarm level in
// tenths of a decibel.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ExtendedIOInfo.hpp"

VM_DECLARE_SERIALIZE(ExtendedIOInfo)
BOOST_CLASS_VERSION(ExtendedIOInfo, ExtendedIOInfo::classVersion)
