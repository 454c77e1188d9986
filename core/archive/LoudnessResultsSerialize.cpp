#include "core/archive/LoudnessResultsSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, LoudnessResults& v, const unsigned version) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("loudness", v.loudness);
    if (version >= 1) {
        ar& make_nvp("nofBarks", v.nofBarks);
        ar& make_nvp("nofTotals", v.nofTotals);
        ar& make_nvp("overload", v.overload);
    } else if constexpr (Archive::is_loading::value) {
        v.completeVersion0();
    }
}

VM_INSTANTIATE_SERIALIZE(LoudnessResults)
