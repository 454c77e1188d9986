#pragma once
// Stored form: the envelope analysis of a channel.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/EnvelopingInfo.hpp"

VM_DECLARE_SERIALIZE(EnvelopingInfo)
BOOST_CLASS_VERSION(EnvelopingInfo, EnvelopingInfo::classVersion)
