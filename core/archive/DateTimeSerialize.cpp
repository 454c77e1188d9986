#include "core/archive/DateTimeSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, DateTime& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("dt", v.dt);
    ar& boost::serialization::make_nvp("valid", v.valid);
}

VM_INSTANTIATE_SERIALIZE(DateTime)
