#pragma once
// Stored form of a set of bits per band or line, the form of the library's dynamic bit set (class
// version 0): "m_num_bits", the bit count as a 32-bit number, then "m_bits", the 32-bit blocks, bit 0
// the least significant bit of the first block.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/BitMask.hpp"

VM_DECLARE_SERIALIZE(BitMask)
BOOST_CLASS_VERSION(BitMask, 0)
