#include "core/archive/EventInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/Frequency10Serialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/TriggerInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, EventInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("trigInfo", v.trigInfo);
    ar& make_nvp("samplingRate", v.samplingRate);
    ar& make_nvp("recTime", v.recTime);
    ar& make_nvp("bitsPerSample", v.bitsPerSample);
    ar& make_nvp("channelsMask", v.channelsMask);
    ar& make_nvp("preTrigTime", v.preTrigTime);
    vm::archive::bitSet(ar, "features", v.features);
    ar& make_nvp("range_x", v.range_x);
    ar& make_nvp("range_y", v.range_y);
    ar& make_nvp("range_z", v.range_z);
    if (version >= 1)
        ar& make_nvp("signalSource", v.signalSource);
    if (version >= 2) {
        ar& make_nvp("range_left", v.range_left);
        ar& make_nvp("range_right", v.range_right);
    }
    if (version >= 3)
        ar& make_nvp("range", v.range);
    if (version >= 4)
        ar& make_nvp("freqFilter", v.freqFilter);
    if (version >= 5)
        ar& make_nvp("signalGain", v.signalGain);
}

VM_INSTANTIATE_SERIALIZE(EventInfo)
