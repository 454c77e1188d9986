#include "core/archive/MergedResultSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/ResultBaseSerialize_impl.hpp"
#include "core/archive/SeqInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, MergedResult& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("filename", v.filename);
    ar& make_nvp("elapsedTime", v.elapsedTime);
}

template <class Archive>
void serialize(Archive& ar, MergedSeqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("SeqInfo", boost::serialization::base_object<SeqInfo>(v));
    ar& make_nvp("mask", v.mask);
}

VM_INSTANTIATE_SERIALIZE(MergedResult)
VM_INSTANTIATE_SERIALIZE(MergedSeqInfo)
// The result base over merged descriptors, for merged sequences stored with their descriptor.
VM_INSTANTIATE_RESULT_BASE_SERIALIZE(MergedSeqInfo)
