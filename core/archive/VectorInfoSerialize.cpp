#include "core/archive/VectorInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/FixedPointSerialize.hpp"
#include "core/archive/SetupSerializeSupport.hpp"

template <class Archive>
void serialize(Archive& ar, VectorInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    vm::archive::bitSet(ar, "features", v.features);
    // A bool in the stored form.
    bool buffer = v.vectorBuffer != 0;
    ar& make_nvp("vectorBuffer", buffer);
    if constexpr (Archive::is_loading::value)
        v.vectorBuffer = buffer ? 1 : 0;
    ar& make_nvp("vectorCoefs", v.vectorCoefs);
    ar& make_nvp("vectorOn", v.vectorOn);
    ar& make_nvp("vectorType", v.vectorType);
}

VM_INSTANTIATE_SERIALIZE(VectorInfo)
