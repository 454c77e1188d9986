#include "core/archive/UnitInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, UnitInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    vm::archive::bitSet(ar, "featMask", v.featMask);
    ar& make_nvp("unitNumber", v.unitNumber);
    ar& make_nvp("unitType", v.unitType);
    ar& make_nvp("softwareVersion", v.softwareVersion);
    ar& make_nvp("softwareDate", v.softwareDate);
    ar& make_nvp("unitSubType", v.unitSubType);
    ar& make_nvp("fileSystemVersion", v.fileSystemVersion);
    ar& make_nvp("levelMeterVersion", v.levelMeterVersion);
    ar& make_nvp("softwareSubVersion", v.softwareSubVersion);
    if (version >= 1)
        ar& make_nvp("microphoneSN", v.microphoneSN);
    ar& make_nvp("password", v.password);
    if (version >= 2) {
        ar& make_nvp("unitName", v.unitName);
        ar& make_nvp("setupName", v.setupName);
    }
    if (version >= 3) {
        ar& make_nvp("questUnitType", v.questUnitType);
        ar& make_nvp("questUnitNumber", v.questUnitNumber);
    }
    if (version >= 4)
        ar& make_nvp("softwareBetaSubVer", v.softwareBetaSubVer);
    if (version >= 5) {
        ar& make_nvp("geoSN_x", v.geoSN_x);
        ar& make_nvp("geoSN_y", v.geoSN_y);
        ar& make_nvp("geoSN_z", v.geoSN_z);
    }
    if (version >= 6)
        ar& make_nvp("softwareMinorVersion", v.softwareMinorVersion);
}

VM_INSTANTIATE_SERIALIZE(UnitInfo)
