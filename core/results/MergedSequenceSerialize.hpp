#pragma once
// Stored form of a merged sequence (class version 0): "MergedSequenceInit" (class version 0:
// "pSeqCommon", the time axis through a tracked shared pointer, then "mergedResults", the list), then
// "MergedSequenceBaseType", its calculated-sequence part in the form of every calculated sequence (class
// version 2: "CalcSeqBaseType" with the descriptor "BaseType" and "bufCount", "seqFile", "recSize",
// "lastMergedMeasDate", "orgSeqCommon").
//
// A merged sequence has a default constructor: as a list element it carries no construct data. Loading
// reads everything into temporaries and changes the sequence only when all was read and checked; the
// sequence keeps reading through its own axis object, which takes the stored contents. The stored
// record-file name must be a plain name and is not used (a merged sequence has no record file).

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/results/MergedSequence.hpp"

VM_DECLARE_SERIALIZE(MergedSequence)
BOOST_CLASS_VERSION(MergedSequence, 0)
