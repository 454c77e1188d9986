#include "core/archive/ExtendedIOInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, ExtendedIOInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("featuresMask", v.featuresMask);
    ar& make_nvp("mode", v.mode);
    ar& make_nvp("function", v.function);
    ar& make_nvp("activeLevel", v.activeLevel);
    ar& make_nvp("source", v.source);
    if (version < 3)
        vm::archive::levelInTenths(ar, "al", v.alarmLevel);
    else
        ar& make_nvp("alarmLevel", v.alarmLevel);
    ar& make_nvp("aoDirect", v.aoDirect);
    ar& make_nvp("aoDA", v.aoDA);
    ar& make_nvp("aoSource", v.aoSource);
    ar& make_nvp("polarisation", v.polarisation);
    if (version >= 1)
        ar& make_nvp("sourceType", v.sourceType);
    if (version >= 2)
        ar& make_nvp("device", v.device);
    if (version >= 4)
        ar& make_nvp("alarmTime", v.alarmTime);
}

VM_INSTANTIATE_SERIALIZE(ExtendedIOInfo)
