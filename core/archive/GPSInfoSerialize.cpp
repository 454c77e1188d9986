#include "core/archive/GPSInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, GPSPosition& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("degree", v.degree);
    ar& make_nvp("minute", v.minute);
    ar& make_nvp("second", v.second);
    ar& make_nvp("millisecond", v.millisecond);
    ar& make_nvp("direction", v.direction);
}

template <class Archive>
void serialize(Archive& ar, GPSInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("signalQuality", v.signalQuality);
    ar& make_nvp("dateTime", v.dateTime);
    ar& make_nvp("latitude", v.latitude);
    ar& make_nvp("longitude", v.longitude);
    ar& make_nvp("altitude", v.altitude);
    ar& make_nvp("speed", v.speed);
    if (version >= 1) {
        ar& make_nvp("heading", v.heading);
        ar& make_nvp("hdop", v.hdop);
    }
}

VM_INSTANTIATE_SERIALIZE(GPSPosition)
VM_INSTANTIATE_SERIALIZE(GPSInfo)
