#include "core/archive/BuildingTypeInfoSerialize.hpp"

#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, BuildingTypeInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("type", v.type);
    ar& make_nvp("intervals", v.intervals);
}

VM_INSTANTIATE_SERIALIZE(BuildingTypeInfo)
