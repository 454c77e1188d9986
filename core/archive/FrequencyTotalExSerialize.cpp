#include "core/archive/FrequencyTotalExSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/FilterTypeSerialize.hpp"
#include "core/archive/StdOptionalSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, FrequencyTotalEx& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("freq", v.freq);
    ar& make_nvp("total", v.total);
}

VM_INSTANTIATE_SERIALIZE(FrequencyTotalEx)
