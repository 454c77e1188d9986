#include "core/archive/VectorResultsSerialize.hpp"

#include <boost/serialization/base_object.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/ResultBaseSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, VectorResults& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("ResultBase", boost::serialization::base_object<ResultBaseEx<SeqInfo>>(v));
    ar& make_nvp("vector", v.vector);
}

VM_INSTANTIATE_SERIALIZE(VectorResults)
