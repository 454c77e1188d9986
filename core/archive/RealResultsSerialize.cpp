#include "core/archive/RealResultsSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/OctaveResultsSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

static_assert(FFTRealResults::classVersion == 1);

template <class Archive>
void serialize(Archive& ar, OctaveRealResults& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("OctaveResults", boost::serialization::base_object<OctaveResults>(v));
    ar& make_nvp("realOctaves", v.realOctaves);
}

template <class Archive>
void serialize(Archive& ar, FFTRealResults& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("FFTResults", boost::serialization::base_object<FFTResults>(v));
    ar& make_nvp("realFFT", v.realFFT);
    if (version >= 1)
        ar& make_nvp("csChannelNo", v.csChannelNo);
}

VM_INSTANTIATE_SERIALIZE(OctaveRealResults)
VM_INSTANTIATE_SERIALIZE(FFTRealResults)
