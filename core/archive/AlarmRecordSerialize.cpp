#include "core/archive/AlarmRecordSerialize.hpp"

#include <boost/serialization/array.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSerialize.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/FrequencyTotalExSerialize.hpp"
#include "core/archive/OctaveResultsSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, AlarmRecord& v, const unsigned version) {
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        v = AlarmRecord();  // members a version lacks keep their defaults
    ar& make_nvp("id", v.id);
    ar& make_nvp("dt", v.dt);
    ar& make_nvp("value", v.value);
    ar& make_nvp("ln", v.ln);
    ar& make_nvp("nr", v.nr);
    ar& make_nvp("sysEventMask", v.sysEventMask);
    ar& make_nvp("instrError", v.instrError);
    ar& make_nvp("sysCheckStatus", v.sysCheckStatus);
    ar& make_nvp("liveCheckStatus", v.liveCheckStatus);
    if (version >= 1) {
        ar& make_nvp("flags", v.flags);
        ar& make_nvp("sysCheckStatusXYZ", v.sysCheckStatusXYZ);
        ar& make_nvp("gvPeakXYZ", v.gvPeakXYZ);
        ar& make_nvp("gvPeakTimeXYZ", v.gvPeakTimeXYZ);
        ar& make_nvp("gvPeakFreqXYZ", v.gvPeakFreqXYZ);
        ar& make_nvp("gvRmsXYZ", v.gvRmsXYZ);
        ar& make_nvp("gvVectorPeak", v.gvVectorPeak);
        ar& make_nvp("gvVectorTime", v.gvVectorTime);
        ar& make_nvp("gvVectorPeakComponentsXYZ", v.gvVectorPeakComponentsXYZ);
    }
    if (version >= 2)
        ar& make_nvp("fftSpectrum", v.fftSpectrum);
    if (version >= 3)
        ar& make_nvp("gvVectorPeakXYZ", v.gvVectorPeakXYZ);
    if (version >= 4)
        ar& make_nvp("sysEventMaskEx", v.sysEventMaskEx);
    if (version >= 5) {
        ar& make_nvp("freqValue", v.freqValue);
        ar& make_nvp("freqTrigger", v.freqTrigger);
    }
    if (version >= 6)
        ar& make_nvp("octSpectrum", v.octSpectrum);
    if (version >= 7)
        ar& make_nvp("gvOctMaxValue", v.gvOctMaxValue);
    if (version >= 8)
        ar& make_nvp("gvDurationS9020", v.gvDurationS9020);
}

VM_INSTANTIATE_SERIALIZE(AlarmRecord)
