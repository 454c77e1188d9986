#include "core/archive/OscilloscopeInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/FrequencySerialize.hpp"
#include "core/archive/WaveInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, OscilloscopeInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("workMode", v.workMode);
    ar& make_nvp("repetitionTime", v.repetitionTime);
    ar& make_nvp("samplingFreq", v.samplingFreq);
    ar& make_nvp("triggerMode", v.triggerMode);
    ar& make_nvp("triggerProfile", v.triggerProfile);
    ar& make_nvp("triggerFilter", v.triggerFilter);
    ar& make_nvp("triggerLevel", v.triggerLevel);
    ar& make_nvp("triggerOffset", v.triggerOffset);
    ar& make_nvp("averMode", v.averMode);
    ar& make_nvp("averCount", v.averCount);
    ar& make_nvp("waveInfo", v.waveInfo);
    ar& make_nvp("bitsPerSample", v.bitsPerSample);
    ar& make_nvp("channelsMask", v.channelsMask);
}

VM_INSTANTIATE_SERIALIZE(OscilloscopeInfo)
