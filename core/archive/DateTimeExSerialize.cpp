#include "core/archive/DateTimeExSerialize.hpp"

#include <boost/serialization/split_free.hpp>
// After split_free, which its serialize routines call.
#include <boost/date_time/posix_time/time_serialize.hpp>
#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, DateTimeEx& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("base", boost::serialization::base_object<boost::posix_time::ptime>(v));
}

VM_INSTANTIATE_SERIALIZE(DateTimeEx)
