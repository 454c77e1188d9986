#include "core/archive/MIREInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, MIREInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("probe", v.probe);
    ar& make_nvp("filter", v.filter);
}

VM_INSTANTIATE_SERIALIZE(MIREInfo)
