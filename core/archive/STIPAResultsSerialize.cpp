#include "core/archive/STIPAResultsSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/map.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeExSerialize.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/FrequencySerialize.hpp"
#include "core/archive/OctaveFreqInfoSerialize.hpp"
#include "core/archive/OctaveResultsSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

using boost::serialization::make_nvp;

template <class Archive>
void serialize(Archive& ar, STIPAOneModulation& v, const unsigned /*version*/) {
    ar& make_nvp("mf", v.mf);
    ar& make_nvp("status", v.status);
}

template <class Archive>
void serialize(Archive& ar, STIPAOneBand& v, const unsigned /*version*/) {
    ar& make_nvp("freq", v.freq);
    ar& make_nvp("status", v.status);
    ar& make_nvp("leq", v.leq);
    ar& make_nvp("corr", v.corr);
    ar& make_nvp("modulations", v.modulations);
}

template <class Archive>
void serialize(Archive& ar, STIPAOneMeasurement& v, const unsigned /*version*/) {
    ar& make_nvp("error", v.error);
    ar& make_nvp("sti", v.sti);
    ar& make_nvp("quality", v.quality);
    ar& make_nvp("cis", v.cis);
    ar& make_nvp("bands", v.bands);
}

template <class Archive>
void serialize(Archive& ar, STIPAResults& v, const unsigned /*version*/) {
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("measurements", v.measurements);
}

VM_INSTANTIATE_SERIALIZE(STIPAOneModulation)
VM_INSTANTIATE_SERIALIZE(STIPAOneBand)
VM_INSTANTIATE_SERIALIZE(STIPAOneMeasurement)
VM_INSTANTIATE_SERIALIZE(STIPAResults)

namespace stipa_ex {

namespace {
// A map base is stored as a plain collection: its count, then its pairs.
template <class Map>
Map& parent(Map& map) {
    return map;
}
}  // namespace

template <class Archive>
void serialize(Archive& ar, STIPAFreqResult& v, const unsigned /*version*/) {
    ar& make_nvp("lzeq", v.lzeq);
    ar& make_nvp("err1", v.err1);
    ar& make_nvp("mf1", v.mf1);
    ar& make_nvp("err2", v.err2);
    ar& make_nvp("mf2", v.mf2);
}

template <class Archive>
void serialize(Archive& ar, STIPAMeasResult& v, const unsigned version) {
    ar& make_nvp("measDateTimeEx", v.measDateTimeEx);
    ar& make_nvp("measTime", v.measTime);
    ar& make_nvp("octFreqInfo", v.octFreqInfo);
    ar& make_nvp("sti", v.sti);
    ar& make_nvp("laeq", v.laeq);
    ar& make_nvp("lceq", v.lceq);
    ar& make_nvp("freqRes", v.freqRes);
    ar& make_nvp("flags", v.flags);
    ar& make_nvp("fileName", v.fileName);
    if (version >= 1)
        ar& make_nvp("gain", v.gain);
}

template <class Archive>
void serialize(Archive& ar, STIPACalibration& v, const unsigned /*version*/) {
    ar& make_nvp("done", v.done);
    ar& make_nvp("realSignal", v.realSignal);
    ar& make_nvp("stipaSignal", v.stipaSignal);
}

template <class Archive>
void serialize(Archive& ar, STIPAPointResult& v, const unsigned /*version*/) {
    ar& make_nvp("Parent", parent<std::map<std::int32_t, STIPAMeasResult>>(v));
    ar& make_nvp("flags", v.flags);
    ar& make_nvp("noise", v.noise);
}

template <class Archive>
void serialize(Archive& ar, STIPAPointResults& v, const unsigned version) {
    ar& make_nvp("Parent", parent<std::map<std::wstring, STIPAPointResult>>(v));
    ar& make_nvp("flags", v.flags);
    ar& make_nvp("cal", v.cal);
    if (version >= 1)
        ar& make_nvp("label", v.label);
}

template <class Archive>
void serialize(Archive& ar, STIPAAreaResult& v, const unsigned /*version*/) {
    ar& make_nvp("Parent", parent<std::map<std::wstring, STIPAPointResults>>(v));
    ar& make_nvp("flags", v.flags);
}

template <class Archive>
void serialize(Archive& ar, STIPAAreaResults& v, const unsigned /*version*/) {
    ar& make_nvp("Parent", parent<std::map<std::wstring, STIPAAreaResult>>(v));
}

template <class Archive>
void serialize(Archive& ar, STIPAInfo& v, const unsigned /*version*/) {
    ar& make_nvp("standard", v.standard);
    ar& make_nvp("averaging", v.averaging);
}

template <class Archive>
void serialize(Archive& ar, STIPAProjectResult& v, const unsigned /*version*/) {
    ar& make_nvp("info", v.info);
    ar& make_nvp("areaResults", v.areaResults);
}

template <class Archive>
void serialize(Archive& ar, STIPAProjectResults& v, const unsigned version) {
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    if (version >= 1)
        ar& make_nvp("Parent", parent<std::map<std::wstring, STIPAProjectResult>>(v));
    else if constexpr (Archive::is_loading::value)
        v.clear();
}

VM_INSTANTIATE_SERIALIZE(STIPAFreqResult)
VM_INSTANTIATE_SERIALIZE(STIPAMeasResult)
VM_INSTANTIATE_SERIALIZE(STIPACalibration)
VM_INSTANTIATE_SERIALIZE(STIPAPointResult)
VM_INSTANTIATE_SERIALIZE(STIPAPointResults)
VM_INSTANTIATE_SERIALIZE(STIPAAreaResult)
VM_INSTANTIATE_SERIALIZE(STIPAAreaResults)
VM_INSTANTIATE_SERIALIZE(STIPAInfo)
VM_INSTANTIATE_SERIALIZE(STIPAProjectResult)
VM_INSTANTIATE_SERIALIZE(STIPAProjectResults)

}  // namespace stipa_ex
