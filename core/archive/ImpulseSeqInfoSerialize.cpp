#include "core/archive/ImpulseSeqInfoSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"

static_assert(ImpulseSeqInfo::classVersion == 0, "the stored class version follows ImpulseSeqInfo's");

template <class Archive>
void serialize(Archive& ar, ImpulseSeqInfo& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
}

VM_INSTANTIATE_SERIALIZE(ImpulseSeqInfo)
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(ImpulseSeqInfo)
