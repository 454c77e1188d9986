#pragma once
// Stored form: one measurement profile of a channel.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ProfileInfo.hpp"

VM_DECLARE_SERIALIZE(ProfileInfo)
BOOST_CLASS_VERSION(ProfileInfo, ProfileInfo::classVersion)
