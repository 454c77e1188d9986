#include "core/archive/OctaveResultsSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/BitMaskSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/OctaveFreqInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, OctaveResults& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("spectInfo", v.spectInfo);
    ar& make_nvp("octFreqInfo", v.octFreqInfo);
    ar& make_nvp("overload", v.overload);
    ar& make_nvp("octaves", v.octaves);
    ar& make_nvp("toneMarks", v.toneMarks);
}

template <class Archive>
void serialize(Archive& ar, ELCOctaveResults& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("OctaveResults", boost::serialization::base_object<OctaveResults>(v));
}

VM_INSTANTIATE_SERIALIZE(OctaveResults)
VM_INSTANTIATE_SERIALIZE(ELCOctaveResults)
