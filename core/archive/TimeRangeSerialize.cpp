#include "core/archive/TimeRangeSerialize.hpp"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "core/archive/AllArchives.hpp"
#include "core/archive/DateTimeSpanSerialize.hpp"

template <class Archive>
void serialize(Archive& ar, TimeRange& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("DateTimeSpanVector",
                                       boost::serialization::base_object<std::vector<DateTimeSpan>>(v));
}

VM_INSTANTIATE_SERIALIZE(TimeRange)
