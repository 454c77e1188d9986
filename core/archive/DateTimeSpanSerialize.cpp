#include "core/archive/DateTimeSpanSerialize.hpp"

#include "core/archive/AllArchives.hpp"

template <class Archive>
void serialize(Archive& ar, DateTimeSpan& v, const unsigned /*version*/) {
    ar& boost::serialization::make_nvp("span", v.span);
}

VM_INSTANTIATE_SERIALIZE(DateTimeSpan)
