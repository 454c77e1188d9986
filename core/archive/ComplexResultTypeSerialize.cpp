#include "core/archive/ComplexResultTypeSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, ComplexResultType& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("simple_type", v.simple_type);
    ar& boost::serialization::make_nvp("complex_type", v.complex_type);
    ar& boost::serialization::make_nvp("extra_type", v.extra_type);
}

VM_INSTANTIATE_SERIALIZE(ComplexResultType)
