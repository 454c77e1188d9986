#pragma once
// Stored form: the extensible wave format of a recording, with the member names of the
// platform structures it stands for.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/WaveFormatExtensible.hpp"

namespace vm::platform {
VM_DECLARE_SERIALIZE(Guid)
VM_DECLARE_SERIALIZE(WaveFormatExtensible)
}  // namespace vm::platform

BOOST_CLASS_VERSION(vm::platform::Guid, 0)
BOOST_CLASS_VERSION(vm::platform::WaveFormatExtensible, 0)
