#include "core/archive/StatInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, StatInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("statN", v.statN);
}

VM_INSTANTIATE_SERIALIZE(StatInfo)
