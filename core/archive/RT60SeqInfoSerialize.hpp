#pragma once
// Stored form of the descriptor of reverberation results over time (class version 1): base part
// "SeqInfo", "octFreqInfo", "rt60ResMask", "spectType". Version 0 held only the SeqInfo members, inline
// and in SeqInfo's version 0 form; the added members then keep what the object held.
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/types/RT60SeqInfo.hpp"

VM_DECLARE_SERIALIZE(RT60SeqInfo)
BOOST_CLASS_VERSION(RT60SeqInfo, RT60SeqInfo::classVersion)
VM_DECLARE_RESULT_BASE_SERIALIZE(RT60SeqInfo)
