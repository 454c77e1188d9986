#include "core/archive/SettingsInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DeviceInfoSerialize.hpp"
#include "core/archive/FileInfoSerialize.hpp"
#include "core/archive/MeasureInfoSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/SetupVerInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/archive/UnitInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, SettingsInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("unitInfo", v.unitInfo);
    ar& make_nvp("deviceInfo", v.deviceInfo);
    ar& make_nvp("measureInfo", v.measureInfo);
    ar& make_nvp("textSetupInfo", v.textSetupInfo);
    if (version >= 1)
        ar& make_nvp("fileType", v.fileType);
    if (version >= 2)
        ar& make_nvp("sourceWaveName", v.sourceWaveName);
    if (version >= 3)
        vm::archive::bitSet(ar, "features", v.features);
    if constexpr (Archive::is_loading::value)
        v.applyFeatureRule();
}

VM_INSTANTIATE_SERIALIZE(SettingsInfo)
