#pragma once
// Stored forms of the descriptors of statistics and histograms over time, all class version 0.
// StatSeqInfo: base part "SeqInfo", "statInfo". OctaveStatSeqInfo: base part "StatSeqInfo",
// "octHistInfo", "spectInfo", "octFreqInfo". HistogramSeqInfo: base part "SeqInfo", "histInfo".
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/types/HistogramSeqInfo.hpp"
#include "core/types/OctaveStatSeqInfo.hpp"
#include "core/types/StatSeqInfo.hpp"

VM_DECLARE_SERIALIZE(StatSeqInfo)
BOOST_CLASS_VERSION(StatSeqInfo, StatSeqInfo::classVersion)
VM_DECLARE_SERIALIZE(OctaveStatSeqInfo)
BOOST_CLASS_VERSION(OctaveStatSeqInfo, OctaveStatSeqInfo::classVersion)
VM_DECLARE_SERIALIZE(HistogramSeqInfo)
BOOST_CLASS_VERSION(HistogramSeqInfo, HistogramSeqInfo::classVersion)
VM_DECLARE_RESULT_BASE_SERIALIZE(StatSeqInfo)
VM_DECLARE_RESULT_BASE_SERIALIZE(OctaveStatSeqInfo)
VM_DECLARE_RESULT_BASE_SERIALIZE(HistogramSeqInfo)
