#pragma once
// Stored form: the splitting of the logger.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/LoggerSplitInfo.hpp"

VM_DECLARE_SERIALIZE(LoggerSplitInfo)
BOOST_CLASS_VERSION(LoggerSplitInfo, LoggerSplitInfo::classVersion)
