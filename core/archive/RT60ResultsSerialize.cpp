#include "core/archive/RT60ResultsSerialize.hpp"

#include <cstdint>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"
#include "core/archive/OctaveFreqInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"

static_assert(RT60OctaveResult::classVersion == 3);
static_assert(RT60Results::classVersion == 0);

template <class Archive>
void serialize(Archive& ar, Int1000& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("int1000", v.int1000);
}

template <class Archive>
void serialize(Archive& ar, Perm& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("perm", v.perm);
}

template <class Archive>
void serialize(Archive& ar, Perc& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("perc", v.perc);
}

template <class Archive>
void serialize(Archive& ar, RT60OctaveResult& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("resultsMask", v.resultsMask);
    ar& make_nvp("calculated", v.calculated);
    ar& make_nvp("edt", v.edt);
    ar& make_nvp("rt20", v.rt20);
    ar& make_nvp("rt30", v.rt30);
    ar& make_nvp("rtUser", v.rtUser);
    ar& make_nvp("rtResult", v.rtResult);
    ar& make_nvp("corrRatioEDT", v.corrRatioEDT);
    ar& make_nvp("corrRatioRT20", v.corrRatioRT20);
    ar& make_nvp("corrRatioRT30", v.corrRatioRT30);
    ar& make_nvp("corrRatioRTUser", v.corrRatioRTUser);
    ar& make_nvp("nofEDT", v.nofEDT);
    ar& make_nvp("nofRT20", v.nofRT20);
    ar& make_nvp("nofRT30", v.nofRT30);
    ar& make_nvp("nofRTUser", v.nofRTUser);
    if (version >= 1) {
        // Members of a former layout: kept in the stored form, without meaning.
        for (int i = 0; i < 4; ++i) {
            double d = 0.0;
            ar& make_nvp("d", d);
        }
        for (int i = 0; i < 8; ++i) {
            std::int32_t n = 0;
            ar& make_nvp("i", n);
        }
    }
    if (version >= 2) {
        ar& make_nvp("corrCoefEDT", v.corrCoefEDT);
        ar& make_nvp("corrCoefRT20", v.corrCoefRT20);
        ar& make_nvp("corrCoefRT30", v.corrCoefRT30);
        ar& make_nvp("corrCoefRTUser", v.corrCoefRTUser);
        ar& make_nvp("nonlinearParamEDT", v.nonlinearParamEDT);
        ar& make_nvp("nonlinearParamRT20", v.nonlinearParamRT20);
        ar& make_nvp("nonlinearParamRT30", v.nonlinearParamRT30);
        ar& make_nvp("nonlinearParamRTUser", v.nonlinearParamRTUser);
        ar& make_nvp("curvaParam", v.curvaParam);
    }
    if (version >= 3)
        ar& make_nvp("bRTResultUserDef", v.bRTResultUserDef);
}

template <class Archive>
void serialize(Archive& ar, RT60Results& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("octFreqInfo", v.octFreqInfo);
    bool thirds = v.oct1_3Stored();
    ar& make_nvp("oct1_3", thirds);
    if constexpr (Archive::is_loading::value)
        v.setOct1_3Stored(thirds);
    ar& make_nvp("rt60", v.rt60);
}

VM_INSTANTIATE_SERIALIZE(Int1000)
VM_INSTANTIATE_SERIALIZE(Perm)
VM_INSTANTIATE_SERIALIZE(Perc)
VM_INSTANTIATE_SERIALIZE(RT60OctaveResult)
VM_INSTANTIATE_SERIALIZE(RT60Results)
