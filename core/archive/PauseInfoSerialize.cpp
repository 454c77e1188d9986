#include "core/archive/PauseInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, PauseInfo::SinglePause& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("no", v.no);
    ar& make_nvp("enabled", v.enabled);
    ar& make_nvp("start", v.start);
    ar& make_nvp("stop", v.stop);
}

template <class Archive>
void serialize(Archive& ar, PauseInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("pauses", v.pauses);
}

VM_INSTANTIATE_SERIALIZE(PauseInfo::SinglePause)
VM_INSTANTIATE_SERIALIZE(PauseInfo)
