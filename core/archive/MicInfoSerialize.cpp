#include "core/archive/MicInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, MicInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    vm::archive::bitSet(ar, "micFeatures", v.micFeatures);
    ar& make_nvp("fieldCorr", v.fieldCorr);
    ar& make_nvp("compFilter", v.compFilter);
    ar& make_nvp("polar", v.polar);
    ar& make_nvp("outdoorFilter", v.outdoorFilter);
    ar& make_nvp("outdoorType", v.outdoorType);
    ar& make_nvp("mireMeas", v.mireMeas);
    if (version >= 1)
        ar& make_nvp("windScreen", v.windScreen);
    if (version >= 2)
        ar& make_nvp("compFilterType", v.compFilterType);
    if (version >= 3) {
        bool dummy = false;
        ar& make_nvp("dummy", dummy);
    }
    if (version >= 4)
        ar& make_nvp("noiseComp", v.noiseComp);
    if (version >= 5) {
        ar& make_nvp("outdoorEx", v.outdoorEx);
        ar& make_nvp("outdoorDirection", v.outdoorDirection);
    }
}

VM_INSTANTIATE_SERIALIZE(MicInfo)
