#pragma once
// Stored forms of the meter records of a profile and their value wrappers.
//
// SLMResults (class version 7): "ResultBase", "slmResultsMask", "undefinedMask", "measureTime",
// "overloadTime", "underrange", "peak", "min", "spl", "max", "lden", "leq", "ltm3", "ltm5", "lr15", "lr60",
// "lca", "ldenType", "sel"; from 1 "lepd"; from 2 "lr1", "lr2"; from 3 "selfVibOvl"; from 4 "ex", "sd";
// from 5 "le1", "le2"; from 6 "df", "peakTime"; from 7 "kurtosis".
//
// DoseMeterResults (class version 5): "ResultBase", "doseMeterResultsMask", "undefinedMask",
// "measureTime", "overloadTime", "underrange", "peak", "max", "min", "spl", "leq", "ltm3", "ltm5", "lav",
// "tlav", "pctc", "ult", "lca", "sel", "sel8", "psel", "lepd", the three doses, "e", "e_8h", "pctp", "twa",
// "prtwa"; from 1 "idle"; from 2 "ex", "sd"; from 4 "lex8h"; from 5 "kurtosis", "lex8hKurtosis". The doses
// are "dose", "dose_8h", "prdose" (Percx) from version 3, before that "_dose", "_dose_8h", "_prdose" in
// hundredths (Perc100).
//
// VLMResults (class version 2): "ResultBase", "vlmResultsMask", "undefinedMask", "measureTime",
// "overloadTime", "underrange", "peak", "p_p", "max", "vdv", "rms", "vec", "msdv", "mtvv", "crf", "isVDV";
// from 1 "idle"; from 2 "vecP2".
//
// Wrappers (class version 0): Pa2h100 "pa2h100", Perc100 "perc100", Perc10 "perc10", Percx "perc".

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/DoseMeterResults.hpp"
#include "core/types/Pa2h100.hpp"
#include "core/types/Perc10.hpp"
#include "core/types/Perc100.hpp"
#include "core/types/Percx.hpp"
#include "core/types/SLMResults.hpp"
#include "core/types/VLMResults.hpp"

VM_DECLARE_SERIALIZE(Pa2h100)
BOOST_CLASS_VERSION(Pa2h100, 0)
VM_DECLARE_SERIALIZE(Perc100)
BOOST_CLASS_VERSION(Perc100, 0)
VM_DECLARE_SERIALIZE(Perc10)
BOOST_CLASS_VERSION(Perc10, 0)
VM_DECLARE_SERIALIZE(Percx)
BOOST_CLASS_VERSION(Percx, 0)
VM_DECLARE_SERIALIZE(SLMResults)
BOOST_CLASS_VERSION(SLMResults, SLMResults::classVersion)
VM_DECLARE_SERIALIZE(DoseMeterResults)
BOOST_CLASS_VERSION(DoseMeterResults, DoseMeterResults::classVersion)
VM_DECLARE_SERIALIZE(VLMResults)
BOOST_CLASS_VERSION(VLMResults, VLMResults::classVersion)
