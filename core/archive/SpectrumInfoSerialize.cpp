#include "core/archive/SpectrumInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/FrequencySerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, SpectrumInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("filter", v.filter);
    ar& make_nvp("window", v.window);
    ar& make_nvp("winFactor", v.winFactor);
    ar& make_nvp("loggerMask", v.loggerMask);
    ar& make_nvp("band", v.band);
    ar& make_nvp("bandPreset", v.bandPreset);
    ar& make_nvp("averaging", v.averaging);
    ar& make_nvp("samplingRate", v.samplingRate);
    if (version >= 1)
        ar& make_nvp("rmsDetector", v.rmsDetector);
    if (version >= 2)
        ar& make_nvp("timeConst", v.timeConst);
    if (version >= 3)
        ar& make_nvp("winParam", v.winParam);
    if (version >= 4)
        ar& make_nvp("bandBase", v.bandBase);
}

VM_INSTANTIATE_SERIALIZE(SpectrumInfo)
