#include "core/archive/IntTimeInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, IntTimeInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("intTime", v.intTime);
}

VM_INSTANTIATE_SERIALIZE(IntTimeInfo)
