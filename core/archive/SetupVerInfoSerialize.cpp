#include "core/archive/SetupVerInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/FixedPointSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, SetupVerInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("setupVersion", v.setupVersion);
    ar& make_nvp("setupSubVersion", v.setupSubVersion);
}

VM_INSTANTIATE_SERIALIZE(SetupVerInfo)
