#pragma once
// Stored form of an impulse sequence (class version 0): "ImpulseSequenceBaseType", its sequence part
// (class version 0: the descriptor "BaseType" and the read-buffer size "bufCount"). Its calculated-
// sequence layer is not stored: the impulses live in memory and travel in the construct data.
//
// An impulse sequence has no default constructor: as a list element its construct data, written before
// it, are its time axis "pSeqCommon" (shared between sequences of one archive), its descriptor "info",
// its impulse list "pImpulses" (through a shared pointer) and its calculation parameters "funcParams".
// An element without a time axis or without an impulse list is refused with the archive's pointer-
// conflict error and nothing is built; an empty impulse list is a list all the same.
//
// ImpulseSequenceList stores a list of them in the library's list form (the list's class information,
// "count", "item_version", then each element's construct data and the element as "item"). Unlike the
// library's own list loading, which builds each element aside and copies it in (an impulse sequence's
// copy is deep: shared time axes and the read-buffer size would be lost), it builds each element in a
// fresh list and hands that list over only when every element was read.

#include <list>

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/results/ImpulseSequence.hpp"

struct ImpulseSequenceList {
    std::list<ImpulseSequence>* list;
};

template <class Archive>
void serialize(Archive& ar, ImpulseSequence& value, const unsigned version);
template <class Archive>
void save_construct_data(Archive& ar, const ImpulseSequence* value, const unsigned version);
template <class Archive>
void load_construct_data(Archive& ar, ImpulseSequence* value, const unsigned version);

BOOST_CLASS_VERSION(ImpulseSequence, 0)
VM_DECLARE_SERIALIZE(ImpulseSequenceList)
// Class information as the library's list carries it (version 0, not tracked): the form stands in for
// std::list<ImpulseSequence>, which appears nowhere else in an archive.
BOOST_CLASS_TRACKING(ImpulseSequenceList, boost::serialization::track_never)

#define VM_IMPULSE_SEQUENCE_SERIALIZE(X)                                                                 \
    X template void serialize(vm::archive::BinaryIArchive&, ImpulseSequence&, const unsigned);           \
    X template void serialize(vm::archive::BinaryOArchive&, ImpulseSequence&, const unsigned);           \
    X template void serialize(vm::archive::WideTextIArchive&, ImpulseSequence&, const unsigned);         \
    X template void serialize(vm::archive::WideTextOArchive&, ImpulseSequence&, const unsigned);         \
    X template void save_construct_data(vm::archive::BinaryOArchive&, const ImpulseSequence*,            \
                                        const unsigned);                                                 \
    X template void save_construct_data(vm::archive::WideTextOArchive&, const ImpulseSequence*,          \
                                        const unsigned);                                                 \
    X template void load_construct_data(vm::archive::BinaryIArchive&, ImpulseSequence*, const unsigned); \
    X template void load_construct_data(vm::archive::WideTextIArchive&, ImpulseSequence*, const unsigned);
VM_IMPULSE_SEQUENCE_SERIALIZE(extern)
