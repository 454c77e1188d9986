#include "core/archive/StatResultsSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"
#include "core/archive/StatInfoSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, StatResults& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("statInfo", v.statInfo);
    ar& make_nvp("stats", v.stats);
}

VM_INSTANTIATE_SERIALIZE(StatResults)
