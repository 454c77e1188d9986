#include "core/archive/MeteoInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, MeteoInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("unitNumber", v.unitNumber);
    ar& make_nvp("unitType", v.unitType);
    ar& make_nvp("softwareVersion", v.softwareVersion);
    ar& make_nvp("intTime", v.intTime);
    if (version >= 1)
        ar& make_nvp("softwareSubVersion", v.softwareSubVersion);
}

VM_INSTANTIATE_SERIALIZE(MeteoInfo)
