#pragma once
// Stored form of a set of bits (class version 0): "size", the bit count as a 32-bit signed integer, then
// "vec", the bits in 32-bit blocks, first block first and bit 0 the least significant.

#include <vector>

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"

namespace vm::archive {

// Serializes the bits it points to.
struct BitSet {
    std::vector<bool>* bits = nullptr;
};

VM_DECLARE_SERIALIZE(BitSet)

}  // namespace vm::archive

BOOST_CLASS_VERSION(vm::archive::BitSet, 0)
