#pragma once
// Stored form of a marker sequence (class version 2): "MarkerSequenceBaseType" (the sequence part: its
// descriptor "BaseType" and the read-buffer size "bufCount"), from version 1 "funcParams" (optional
// calculation parameters), from version 2 "orgSeqCommon" (the kept copy of the time axis, through a
// shared pointer) and "orgMarkerInfo" (the kept copy of the marker). A loaded kept axis becomes the
// sequence's kept copy again.
//
// As a list element a marker sequence has no default constructor: its construct data, written before
// it, are its time axis "pSeqCommon" (shared between sequences of one archive) and its descriptor
// "info". An element without a time axis is refused with the archive's pointer-conflict error and
// nothing is built. The body is read into temporaries and handed over only when all of it was read.

#include <boost/mpl/int.hpp>
#include <boost/mpl/integral_c_tag.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/results/MarkerSequence.hpp"

template <class Archive>
void serialize(Archive& ar, MarkerSequence& value, const unsigned version);
template <class Archive>
void save_construct_data(Archive& ar, const MarkerSequence* value, const unsigned version);
template <class Archive>
void load_construct_data(Archive& ar, MarkerSequence* value, const unsigned version);

BOOST_CLASS_VERSION(MarkerSequence, 2)

#define VM_MARKER_SEQUENCE_SERIALIZE(X)                                                                 \
    X template void serialize(vm::archive::BinaryIArchive&, MarkerSequence&, const unsigned);           \
    X template void serialize(vm::archive::BinaryOArchive&, MarkerSequence&, const unsigned);           \
    X template void serialize(vm::archive::WideTextIArchive&, MarkerSequence&, const unsigned);         \
    X template void serialize(vm::archive::WideTextOArchive&, MarkerSequence&, const unsigned);         \
    X template void save_construct_data(vm::archive::BinaryOArchive&, const MarkerSequence*,            \
                                        const unsigned);                                                \
    X template void save_construct_data(vm::archive::WideTextOArchive&, const MarkerSequence*,          \
                                        const unsigned);                                                \
    X template void load_construct_data(vm::archive::BinaryIArchive&, MarkerSequence*, const unsigned); \
    X template void load_construct_data(vm::archive::WideTextIArchive&, MarkerSequence*, const unsigned);
VM_MARKER_SEQUENCE_SERIALIZE(extern)
