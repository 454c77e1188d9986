#pragma once
// Stored form of a result-kind mask (class version 0): "BaseType", its 768 bits as a bit set (class
// version 0, never tracked) holding "bits", a narrow text of 768 characters '0' or '1', bit 767 first.
// Any other text is refused.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ResultsMask.hpp"

VM_DECLARE_SERIALIZE(ResultsMask)
BOOST_CLASS_VERSION(ResultsMask, 0)
