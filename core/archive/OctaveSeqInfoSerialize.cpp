#include "core/archive/OctaveSeqInfoSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/OctaveFreqInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"

static_assert(OctaveSeqInfo::classVersion == 0 && TonalitySeqInfo::classVersion == 0);

template <class Archive>
void serialize(Archive& ar, OctaveSeqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
    ar& make_nvp("spectInfo", v.spectInfo);
    ar& make_nvp("octFreqInfo", v.octFreqInfo);
}

template <class Archive>
void serialize(Archive& ar, TonalitySeqInfo& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("OctaveSeqInfo", boost::serialization::base_object<OctaveSeqInfo>(v));
}

VM_INSTANTIATE_SERIALIZE(OctaveSeqInfo)
VM_INSTANTIATE_SERIALIZE(TonalitySeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(OctaveSeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(TonalitySeqInfo)
