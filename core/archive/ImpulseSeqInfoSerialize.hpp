#pragma once
// Stored form of the impulse descriptor (class version 0): "SeqInfo", the base part with its own class
// information, and nothing more. The result base over it ("seqInfo") is compiled with it.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/types/ImpulseSeqInfo.hpp"

VM_DECLARE_SERIALIZE(ImpulseSeqInfo)
BOOST_CLASS_VERSION(ImpulseSeqInfo, ImpulseSeqInfo::classVersion)
VM_DECLARE_RESULT_BASE_SERIALIZE(ImpulseSeqInfo)
