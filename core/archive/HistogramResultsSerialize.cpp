#include "core/archive/HistogramResultsSerialize.hpp"

#include <cstdint>
#include <vector>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/HistogramInfoSerialize.hpp"
#include "core/archive/OctaveFreqInfoSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"

static_assert(HistogramResults::classVersion == 1);

template <class Archive>
void serialize(Archive& ar, HistogramResults& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("histInfo", v.histInfo);
    if (version >= 1) {
        ar& make_nvp("histogram", v.histogram);
    } else {
        // Saving never gets here: it always writes the current version.
        std::vector<std::int32_t> counts;
        ar& make_nvp("vec", counts);
        if constexpr (Archive::is_loading::value)
            v.setCountsFromVersion0(counts);
    }
}

template <class Archive>
void serialize(Archive& ar, OctaveHistogramResults& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("octFreqInfo", v.octFreqInfo);
    ar& make_nvp("octHistInfo", v.octHistInfo);
    ar& make_nvp("octHistogram", v.octHistogram);
}

VM_INSTANTIATE_SERIALIZE(HistogramResults)
VM_INSTANTIATE_SERIALIZE(OctaveHistogramResults)
