#include "core/archive/MarkerSeqInfoSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/MarkerInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, MarkerSeqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
    ar& make_nvp("markerInfo", v.markerInfo);
}

VM_INSTANTIATE_SERIALIZE(MarkerSeqInfo)
// The result base over marker descriptors, for marker sequences stored with their descriptor.
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(MarkerSeqInfo)
