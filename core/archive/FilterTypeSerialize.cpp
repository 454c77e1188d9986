#include "core/archive/FilterTypeSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, FilterType& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("type", v.type);
    ar& boost::serialization::make_nvp("vib", v.vib);
    ar& boost::serialization::make_nvp("filter", v.filter);
}

VM_INSTANTIATE_SERIALIZE(FilterType)
