#pragma once
// Stored forms of the Nordic tonality descriptor (class version 0): base part "SeqInfo", "info",
// "mask", "tonesLimit"; and of its settings (class version 0): "maxToneBandwidth" and
// "regressionRange" as whole percentages, "toneSeek" and "toneBandwidth" as levels in hundredths.
#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/types/TonalityNordicSeqInfo.hpp"

VM_DECLARE_SERIALIZE(TonalityNordicInfo)
BOOST_CLASS_VERSION(TonalityNordicInfo, 0)
VM_DECLARE_SERIALIZE(TonalityNordicSeqInfo)
BOOST_CLASS_VERSION(TonalityNordicSeqInfo, 0)
VM_DECLARE_RESULT_BASE_SERIALIZE(TonalityNordicSeqInfo)
