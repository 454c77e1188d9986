#include "core/archive/ForceInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/CalibrationInfoSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, ForceInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if (version >= 1)
        vm::archive::bitSet(ar, "featuresMask", v.featuresMask);
    ar& make_nvp("preCalibrationInfo", v.preCalibrationInfo);
    if (version >= 1)
        ar& make_nvp("postCalibrationInfo", v.postCalibrationInfo);
    if (version < 2) {
        bool forceLogger = v.loggerMask != 0;
        ar& make_nvp("forceLogger", forceLogger);
        if constexpr (Archive::is_loading::value)
            v.loggerMask = forceLogger ? ForceInfo::forceLoggerBit : 0;
    } else {
        vm::archive::bitSet(ar, "loggerMask", v.loggerMask);
    }
    if (version >= 1)
        ar& make_nvp("flplusThreshold", v.flplusThreshold);
    if (version >= 3)
        vm::archive::bitSet(ar, "flags", v.flags);
    if (version >= 4)
        ar& make_nvp("strapType", v.strapType);
}

VM_INSTANTIATE_SERIALIZE(ForceInfo)
