#pragma once
// Stored form: Prefix kind, scale, limit and prefix text.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/units/PrefixInfo.hpp"

VM_DECLARE_SERIALIZE(PrefixInfo)
BOOST_CLASS_VERSION(PrefixInfo, 0)
