#include "core/archive/TonalityResultsSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/Db10Serialize.hpp"
#include "core/archive/FFTResultsSerialize.hpp"
#include "core/archive/RT60ResultsSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, TonalityResults& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("shortBandFFT", v.shortBandFFT);
    ar& make_nvp("fullBandFFT", v.fullBandFFT);
    ar& make_nvp("maxToneBand", v.maxToneBand);
    ar& make_nvp("toneSeekCriteria", v.toneSeekCriteria);
    ar& make_nvp("regressionRange", v.regressionRange);
    ar& make_nvp("toneBand", v.toneBand);
    ar& make_nvp("deltaFreq", v.deltaFreq);
    ar& make_nvp("tonePenalty", v.tonePenalty);
    ar& make_nvp("toneLevel", v.toneLevel);
    ar& make_nvp("noiseLevel", v.noiseLevel);
    ar& make_nvp("tonalAudibility", v.tonalAudibility);
    ar& make_nvp("cbCenterLine", v.cbCenterLine);
    ar& make_nvp("toneCount", v.toneCount);
    ar& make_nvp("tones", v.tones);
}

VM_INSTANTIATE_SERIALIZE(TonalityResults)
