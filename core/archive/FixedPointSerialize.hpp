#pragma once
// Stored form: Db100, Int100 and Int10: the scaled value as a 32-bit integer.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/base/FixedPoint.hpp"

VM_DECLARE_SERIALIZE(Db100)
BOOST_CLASS_VERSION(Db100, 0)
VM_DECLARE_SERIALIZE(Int100)
BOOST_CLASS_VERSION(Int100, 0)
VM_DECLARE_SERIALIZE(Int10)
BOOST_CLASS_VERSION(Int10, 0)
