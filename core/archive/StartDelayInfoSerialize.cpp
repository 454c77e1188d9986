#include "core/archive/StartDelayInfoSerialize.hpp"

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, StartDelayInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("startDelay", v.startDelay);
}

VM_INSTANTIATE_SERIALIZE(StartDelayInfo)
