#include "core/archive/TotalInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/Db10Serialize.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, TotalInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("filter", v.filter);
    ar& make_nvp("vibFilter", v.vibFilter);
    ar& make_nvp("calFactor", v.calFactor);
    ar& make_nvp("totalValue", v.totalValue);
}

VM_INSTANTIATE_SERIALIZE(TotalInfo)
