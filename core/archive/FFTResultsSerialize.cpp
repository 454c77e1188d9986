#include "core/archive/FFTResultsSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/BitMaskSerialize.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/archive/SpectrumInfoSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, FFTFreqInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("lowestLineNo", v.lowestLineNo);
    ar& make_nvp("nofLines", v.nofLines);
    ar& make_nvp("nofTotals", v.nofTotals);
    ar& make_nvp("totalFilters", v.totalFilters);
    ar& make_nvp("freqAgregLevel", v.freqAgregLevel);
    ar& make_nvp("deltaFreq", v.deltaFreq);
}

template <class Archive>
void serialize(Archive& ar, FFTResults& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("spectInfo", v.spectInfo);
    ar& make_nvp("fftFreqInfo", v.fftFreqInfo);
    ar& make_nvp("overload", v.overload);
    ar& make_nvp("fft", v.fft);
    ar& make_nvp("toneMarks", v.toneMarks);
}

VM_INSTANTIATE_SERIALIZE(FFTFreqInfo)
VM_INSTANTIATE_SERIALIZE(FFTResults)
