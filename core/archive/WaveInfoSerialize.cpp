#include "core/archive/WaveInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/ReferenceLevelsSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, WaveInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("vibFilter", v.vibFilter);
    ar& make_nvp("range", v.range);
    ar& make_nvp("refLev", v.refLev);
    if (version >= 1)
        ar& make_nvp("filter", v.filter);
}

VM_INSTANTIATE_SERIALIZE(WaveInfo)
