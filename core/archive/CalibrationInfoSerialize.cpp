#include "core/archive/CalibrationInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, CalibrationInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if (version >= 1)
        vm::archive::bitSet(ar, "featuresMask", v.featuresMask);
    ar& make_nvp("calibrationType", v.calibrationType);
    ar& make_nvp("calibrationDateTime", v.calibrationDateTime);
    ar& make_nvp("calibrationFactor", v.calibrationFactor);
    if (version >= 2)
        ar& make_nvp("calibrationLevel", v.calibrationLevel);
}

VM_INSTANTIATE_SERIALIZE(CalibrationInfo)
