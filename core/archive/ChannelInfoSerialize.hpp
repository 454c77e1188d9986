#pragma once
// Stored form: the setup of one channel. Before version 3 the profiles are a vector "vec".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ChannelInfo.hpp"

VM_DECLARE_SERIALIZE(ChannelInfo)
BOOST_CLASS_VERSION(ChannelInfo, ChannelInfo::classVersion)
