#include "core/archive/RT60InfoSerialize.hpp"

#include <boost/serialization/map.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/Db10Serialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/Frequency100Serialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"

template <class Archive>
void serialize(Archive& ar, RT60Info& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if (version >= 1)
        vm::archive::bitSet(ar, "featuresMask", v.featuresMask);
    ar& make_nvp("saveMode", v.saveMode);
    ar& make_nvp("method", v.method);
    ar& make_nvp("spectrum", v.spectrum);
    ar& make_nvp("bufferStep", v.bufferStep);
    ar& make_nvp("responseTime", v.responseTime);
    ar& make_nvp("minTrigLevel", v.minTrigLevel);
    ar& make_nvp("dispSmooth", v.dispSmooth);
    if (version < 2)
        vm::archive::levelInTenths(ar, "nm", v.noiseMargin);
    else
        ar& make_nvp("noiseMargin", v.noiseMargin);
    ar& make_nvp("averaging", v.averaging);
    ar& make_nvp("measureNo", v.measureNo);
    if (version >= 3)
        ar& make_nvp("t0Offsets", v.t0Offsets);
    if (version >= 4)
        ar& make_nvp("filesList", v.filesList);
}

VM_INSTANTIATE_SERIALIZE(RT60Info)
