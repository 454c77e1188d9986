#pragma once
// Stored form of a configurator entry's state (class version 0): "checked".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ConfiguratorItemState.hpp"

namespace utilities {
VM_DECLARE_SERIALIZE(ConfiguratorItemState)
}  // namespace utilities
BOOST_CLASS_VERSION(utilities::ConfiguratorItemState, utilities::ConfiguratorItemState::classVersion)
