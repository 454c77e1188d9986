#include "core/archive/UserFilterInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/Db10Serialize.hpp"
#include "core/archive/FilterTypeSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, UserFilterInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("filterType", v.filterType);
    ar& make_nvp("filterName", v.filterName);
    ar& make_nvp("filterCoefs", v.filterCoefs);
}

VM_INSTANTIATE_SERIALIZE(UserFilterInfo)
