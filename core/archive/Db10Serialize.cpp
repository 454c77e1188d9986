#include "core/archive/Db10Serialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, Db10& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("db10", v.db10);
}

VM_INSTANTIATE_SERIALIZE(Db10)
