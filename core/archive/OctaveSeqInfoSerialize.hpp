#pragma once
// Stored forms of the descriptors of octave spectra over time. OctaveSeqInfo (class version 0): the
// descriptor as base part "SeqInfo", "spectInfo", "octFreqInfo". TonalitySeqInfo (class version 0): its
// OctaveSeqInfo part only, under "OctaveSeqInfo".
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/types/OctaveSeqInfo.hpp"
#include "core/types/TonalitySeqInfo.hpp"

VM_DECLARE_SERIALIZE(OctaveSeqInfo)
BOOST_CLASS_VERSION(OctaveSeqInfo, OctaveSeqInfo::classVersion)
VM_DECLARE_SERIALIZE(TonalitySeqInfo)
BOOST_CLASS_VERSION(TonalitySeqInfo, TonalitySeqInfo::classVersion)
VM_DECLARE_RESULT_BASE_SERIALIZE(OctaveSeqInfo)
VM_DECLARE_RESULT_BASE_SERIALIZE(TonalitySeqInfo)
