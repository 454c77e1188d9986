#pragma once
// Stored forms of the merged-sequence records. MergedResult (class version 0): "filename",
// "elapsedTime". MergedSeqInfo (class version 0): its base "SeqInfo", then "mask".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/types/MergedResult.hpp"
#include "core/types/MergedSeqInfo.hpp"

VM_DECLARE_SERIALIZE(MergedResult)
BOOST_CLASS_VERSION(MergedResult, 0)
VM_DECLARE_SERIALIZE(MergedSeqInfo)
BOOST_CLASS_VERSION(MergedSeqInfo, 0)
VM_DECLARE_RESULT_BASE_SERIALIZE(MergedSeqInfo)
