#include "core/archive/MeasureInfoSerialize.hpp"

#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/BuildingTypeInfoSerialize.hpp"
#include "core/archive/ChannelInfoSerialize.hpp"
#include "core/archive/CrossSpectrumInfoSerialize.hpp"
#include "core/archive/DateTimeExSerialize.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/DoseMeterInfoSerialize.hpp"
#include "core/archive/ForceInfoSerialize.hpp"
#include "core/archive/FrequencySerialize.hpp"
#include "core/archive/IntTimeInfoSerialize.hpp"
#include "core/archive/ListExSerialize.hpp"
#include "core/archive/LoggerSplitInfoSerialize.hpp"
#include "core/archive/MeteoInfoSerialize.hpp"
#include "core/archive/OscilloscopeInfoSerialize.hpp"
#include "core/archive/PauseInfoSerialize.hpp"
#include "core/archive/RPMInfoSerialize.hpp"
#include "core/archive/RT60InfoSerialize.hpp"
#include "core/archive/STIPAInfoSerialize.hpp"
#include "core/archive/SeatInfoSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"
#include "core/archive/SoundIntensityInfoSerialize.hpp"
#include "core/archive/StartDelayInfoSerialize.hpp"
#include "core/archive/StatInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"
#include "core/archive/VectorInfoSerialize.hpp"
#include "core/archive/VibDoseInfoSerialize.hpp"
#include "core/archive/WaveFormatSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, MeasureInfo& v, const unsigned version) {
    using boost::serialization::make_nvp;
    vm::archive::bitSet(ar, "featuresMask", v.featuresMask);
    ar& make_nvp("measureDateTime", v.measureDateTime);
    ar& make_nvp("deviceFunction", v.deviceFunction);
    ar& make_nvp("repCycle", v.repCycle);
    ar& make_nvp("startDelayInfo", v.startDelayInfo);
    ar& make_nvp("intTimeInfo", v.intTimeInfo);
    ar& make_nvp("bufStep", v.bufStep);
    ar& make_nvp("loggerMeteo", v.loggerMeteo);
    ar& make_nvp("leqInt", v.leqInt);
    ar& make_nvp("statInfo", v.statInfo);
    ar& make_nvp("doseMeterInfo", v.doseMeterInfo);
    ar& make_nvp("rpmInfo", v.rpmInfo);
    ar& make_nvp("vibDoseInfo", v.vibDoseInfo);
    ar& make_nvp("vibDoseInfo4_6", v.vibDoseInfo4_6);
    ar& make_nvp("vectorInfo", v.vectorInfo);
    ar& make_nvp("vec1_3Info", v.vec1_3Info);
    ar& make_nvp("vec4_6Info", v.vec4_6Info);
    ar& make_nvp("rt60Info", v.rt60Info);
    ar& make_nvp("meteoInfo", v.meteoInfo);
    if (version < 18)
        vm::archive::listAsVector(ar, "vec", v.channelsInfo);
    else
        ar& make_nvp("channelsInfo", v.channelsInfo);
    ar& make_nvp("waveFormat", v.waveFormat);
    ar& make_nvp("crossSpectInfo", v.crossSpectInfo);
    ar& make_nvp("soundIntensityInfo", v.soundIntensityInfo);
    ar& make_nvp("trM22ProfileMode", v.trM22ProfileMode);
    ar& make_nvp("trM22ChannelMode", v.trM22ChannelMode);
    if (version >= 1)
        ar& make_nvp("realMeasDateTime", v.realMeasDateTime);
    if (version >= 2)
        ar& make_nvp("measTime", v.measTime);
    if (version >= 3)
        vm::archive::bitSet(ar, "summaryResLoggerMask", v.summaryResLoggerMask);
    if (version >= 4)
        ar& make_nvp("voltageInput", v.voltageInput);
    if (version >= 5)
        ar& make_nvp("seatInfo", v.seatInfo);
    if (version >= 6)
        ar& make_nvp("forceInfo", v.forceInfo);
    if (version >= 7)
        ar& make_nvp("loggerSplitInfo", v.loggerSplitInfo);
    if (version >= 8) {
        ar& make_nvp("statDet", v.statDet);
        ar& make_nvp("gvFFTMode", v.gvFFTMode);
        ar& make_nvp("gvFFTPretrigger", v.gvFFTPretrigger);
    }
    if (version >= 9)
        ar& make_nvp("stipaInfo", v.stipaInfo);
    if (version >= 10)
        ar& make_nvp("pauseInfo", v.pauseInfo);
    if (version >= 11)
        ar& make_nvp("forceInfo4_6", v.forceInfo4_6);
    if (version >= 12)
        ar& make_nvp("statCycles", v.statCycles);
    if (version >= 13) {
        ar& make_nvp("rollingTime1", v.rollingTime1);
        ar& make_nvp("rollingTime2", v.rollingTime2);
    }
    if (version >= 14)
        ar& make_nvp("pressForceMode", v.pressForceMode);
    if (version >= 15)
        ar& make_nvp("leqLFFreqRange", v.leqLFFreqRange);
    if (version >= 16)
        ar& make_nvp("oscilloscopeInfo", v.oscilloscopeInfo);
    if (version >= 17)
        ar& make_nvp("startSync", v.startSync);
    // Older archives derive the calendar start from the stored start; a stored one wins.
    if constexpr (Archive::is_loading::value)
        v.measureDateTimeEx.fromDateTime(v.measureDateTime);
    if (version >= 22) {
        ar& make_nvp("measureDateTimeEx", v.measureDateTimeEx);
        ar& make_nvp("gvDominantFreqLogger", v.gvDominantFreqLogger);
        ar& make_nvp("gvStandard", v.gvStandard);
        ar& make_nvp("gvBuildingType", v.gvBuildingType);
        ar& make_nvp("gvBuildingTypeInfo", v.gvBuildingTypeInfo);
    }
    if (version >= 23)
        ar& make_nvp("gvSoundEnabled", v.gvSoundEnabled);
    if (version >= 24)
        ar& make_nvp("splitCycles", v.splitCycles);
    if (version >= 32)
        ar& make_nvp("dayTimeLimits", v.dayTimeLimits);
    if (version >= 35)
        ar& make_nvp("kurtosisPeriod", v.kurtosisPeriod);
    if (version >= 36) {
        ar& make_nvp("fileTimeZone", v.fileTimeZone);
        ar& make_nvp("kurtosisSampling", v.kurtosisSampling);
    }
}

VM_INSTANTIATE_SERIALIZE(MeasureInfo)
