#include "core/archive/PrefixInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, PrefixInfo& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("type", v.type);
    ar& boost::serialization::make_nvp("scl", v.scl);
    ar& boost::serialization::make_nvp("limit", v.limit);
    ar& boost::serialization::make_nvp("str", v.str);
}

VM_INSTANTIATE_SERIALIZE(PrefixInfo)
