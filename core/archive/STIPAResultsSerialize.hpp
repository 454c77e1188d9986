#pragma once
// Stored forms of the speech transmission index results, every class writing its members in the order
// they are declared:
// - file form (class version 0 each): STIPAResults "ResultBase", "measurements";
//   STIPAOneMeasurement "error", "sti", "quality", "cis", "bands"; STIPAOneBand "freq", "status", "leq",
//   "corr", "modulations"; STIPAOneModulation "mf", "status".
// - project form: STIPAProjectResults (version 1) "ResultBase", then the project map under "Parent"
//   (a version-0 form holds no tree); STIPAProjectResult "info", "areaResults"; STIPAInfo "standard",
//   "averaging"; STIPAAreaResults its map as "Parent"; STIPAAreaResult "Parent", "flags";
//   STIPAPointResults (version 1) "Parent", "flags", "cal", "label" (from 1); STIPAPointResult "Parent",
//   "flags", "noise"; STIPACalibration "done", "realSignal", "stipaSignal"; STIPAMeasResult (version 1)
//   "measDateTimeEx", "measTime", "octFreqInfo", "sti", "laeq", "lceq", "freqRes", "flags", "fileName",
//   "gain" (from 1); STIPAFreqResult "lzeq", "err1", "mf1", "err2", "mf2".
// A map is stored as its element count followed by its pairs.

#include <boost/serialization/version.hpp>

#include "core/archive/ArchiveKinds.hpp"
#include "core/types/STIPAProjectResults.hpp"
#include "core/types/STIPAResults.hpp"

VM_DECLARE_SERIALIZE(STIPAOneModulation)
VM_DECLARE_SERIALIZE(STIPAOneBand)
VM_DECLARE_SERIALIZE(STIPAOneMeasurement)
VM_DECLARE_SERIALIZE(STIPAResults)
BOOST_CLASS_VERSION(STIPAOneModulation, STIPAOneModulation::classVersion)
BOOST_CLASS_VERSION(STIPAOneBand, STIPAOneBand::classVersion)
BOOST_CLASS_VERSION(STIPAOneMeasurement, STIPAOneMeasurement::classVersion)
BOOST_CLASS_VERSION(STIPAResults, STIPAResults::classVersion)

// Found by argument-dependent look-up, so declared in the classes' own namespace.
namespace stipa_ex {
VM_DECLARE_SERIALIZE(STIPAFreqResult)
VM_DECLARE_SERIALIZE(STIPAMeasResult)
VM_DECLARE_SERIALIZE(STIPACalibration)
VM_DECLARE_SERIALIZE(STIPAPointResult)
VM_DECLARE_SERIALIZE(STIPAPointResults)
VM_DECLARE_SERIALIZE(STIPAAreaResult)
VM_DECLARE_SERIALIZE(STIPAAreaResults)
VM_DECLARE_SERIALIZE(STIPAInfo)
VM_DECLARE_SERIALIZE(STIPAProjectResult)
VM_DECLARE_SERIALIZE(STIPAProjectResults)
}  // namespace stipa_ex
BOOST_CLASS_VERSION(stipa_ex::STIPAFreqResult, stipa_ex::STIPAFreqResult::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPAMeasResult, stipa_ex::STIPAMeasResult::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPACalibration, stipa_ex::STIPACalibration::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPAPointResult, stipa_ex::STIPAPointResult::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPAPointResults, stipa_ex::STIPAPointResults::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPAAreaResult, stipa_ex::STIPAAreaResult::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPAAreaResults, stipa_ex::STIPAAreaResults::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPAInfo, stipa_ex::STIPAInfo::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPAProjectResult, stipa_ex::STIPAProjectResult::classVersion)
BOOST_CLASS_VERSION(stipa_ex::STIPAProjectResults, stipa_ex::STIPAProjectResults::classVersion)
