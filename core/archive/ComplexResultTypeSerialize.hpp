#pragma once
// Stored form: The three codes of a result kind, each a 32-bit number.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/ComplexResultType.hpp"

VM_DECLARE_SERIALIZE(ComplexResultType)
BOOST_CLASS_VERSION(ComplexResultType, 0)
