#include "core/archive/FrequencySerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, Frequency& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("f", v.f);
}

VM_INSTANTIATE_SERIALIZE(Frequency)
