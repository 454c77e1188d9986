#pragma once
// Stored form: the instrument settings of a measurement ("settInfo"). Every load ends with the
// feature rule.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/SettingsInfo.hpp"

VM_DECLARE_SERIALIZE(SettingsInfo)
BOOST_CLASS_VERSION(SettingsInfo, SettingsInfo::classVersion)
