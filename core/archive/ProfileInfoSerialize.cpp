#include "core/archive/ProfileInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, ProfileInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("parentChannelNo", v.parentChannelNo);
    ar& make_nvp("profileNo", v.profileNo);
    ar& make_nvp("filter", v.filter);
    ar& make_nvp("detector", v.detector);
    vm::archive::bitSet(ar, "buffer", v.buffer);
    if (version >= 1)
        ar& make_nvp("peakFilter", v.peakFilter);
    if (version >= 2)
        ar& make_nvp("profileName", v.profileName);
    if (version >= 3)
        ar& make_nvp("rollingTime", v.rollingTime);
    if (version >= 4)
        ar& make_nvp("leqInt", v.leqInt);
}

VM_INSTANTIATE_SERIALIZE(ProfileInfo)
