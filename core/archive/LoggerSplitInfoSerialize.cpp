#include "core/archive/LoggerSplitInfoSerialize.hpp"

#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, LoggerSplitInfo& v, const unsigned /*version*/) {
    using boost::serialization::make_nvp;
    ar& make_nvp("mode", v.mode);
    ar& make_nvp("times", v.times);
}

VM_INSTANTIATE_SERIALIZE(LoggerSplitInfo)
