#include "core/archive/FFTSeqInfoSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, FFTSeqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
    ar& make_nvp("spectInfo", v.spectInfo);
    ar& make_nvp("fftFreqInfo", v.fftFreqInfo);
}

VM_INSTANTIATE_SERIALIZE(FFTSeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(FFTSeqInfo)
