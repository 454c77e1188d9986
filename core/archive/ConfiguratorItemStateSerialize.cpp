#include "core/archive/ConfiguratorItemStateSerialize.hpp"

#include "core/archive/AllArchives.hpp"

namespace utilities {

template <class Archive>
void serialize(Archive& ar, ConfiguratorItemState& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("checked", v.checked);
}

VM_INSTANTIATE_SERIALIZE(ConfiguratorItemState)

}  // namespace utilities
